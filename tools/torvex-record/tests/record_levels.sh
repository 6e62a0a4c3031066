#!/usr/bin/env bash
# record_levels.sh TORVEX_RECORD SNDH_RENDER TUNE: the levels torvex-record logs for the requester
# are its tune's, flip by flip: the tone voices A and B show the amplitude registers that
# sndh-render traces for the tune at that moment (within one 20 ms trace row), and sampled voice C
# never exceeds the row's peak. F1 then leads to menu rows.
set -euo pipefail
record=$1 render=$2 tune=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$record" --out "$out/run" --frames 400 --press F1@362 >/dev/null
"$render" "$tune" --subtune 1 --seconds 7 --trace "$out/trace.tsv" >/dev/null

awk -F'\t' 'NR > 1 { print $2 }' "$out/run/flips.tsv" | uniq -c | awk '{ print $2, $1 }' \
  >"$out/screens"
[ "$(tr '\n' ' ' <"$out/screens")" = "launch 1 requester 361 menu 38 " ] ||
  fail "screens: $(tr '\n' ' ' <"$out/screens")"

# At 60 flips a second the requester's flip F reads its levels (F - 2) / 60 s into the tune; trace
# row R holds the registers at the end of the 20 ms from R * 20 ms on, so the row closed last by
# then is R = int((F - 2) * 5 / 6) - 1. A flip near a row's edge may see its neighbour's values.
awk '
  function hex(s) { return (index(H, substr(s, 1, 1)) - 1) * 16 + index(H, substr(s, 2, 1)) - 1 }
  # An amplitude register as a level: 15 under envelope control.
  function level(s, v) { v = hex(s); return v >= 16 ? 15 : v }
  BEGIN { H = "0123456789abcdef" }
  FNR == NR {
    if ($1 ~ /^#/) next
    for (v = 0; v < 3; ++v) { reg[$1, v] = level($(11 + v)); peak[$1, v] = level($(19 + v)) }
    next
  }
  FNR == 1 || $2 != "requester" { next }
  {
    row = int(($1 - 2) * 5 / 6) - 1
    if (!((row - 1, 0) in reg) || !((row + 1, 0) in reg)) next
    ++checked
    for (v = 0; v < 2; ++v) {
      ok = 0
      for (r = row - 1; r <= row + 1; ++r) if ($(3 + v) == reg[r, v]) ok = 1
      if (!ok) { print "flip " $1 " voice " v " level " $(3 + v) " not from the tune"; ++bad }
    }
    top = 0
    for (r = row - 1; r <= row + 1; ++r) if (peak[r, 2] > top) top = peak[r, 2]
    if ($5 > top) { print "flip " $1 " voice 2 level " $5 " over the peak " top; ++bad }
    for (v = 0; v < 3; ++v) seen[v, $(3 + v)] = 1
  }
  END {
    for (k in seen) { split(k, part, SUBSEP); ++distinct[part[1]] }
    for (v = 0; v < 3; ++v) if (distinct[v] < 3) { print "voice " v " hardly changes"; ++bad }
    if (checked < 300) { print "only " checked " flips checked"; ++bad }
    exit bad > 0
  }' "$out/trace.tsv" FS='\t' "$out/run/flips.tsv" || fail "levels do not follow the tune"
echo ok

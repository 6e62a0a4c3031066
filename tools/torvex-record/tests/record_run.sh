#!/usr/bin/env bash
# torvex-record end to end on the headless display: rows, screens, PNGs, and its exit codes.
set -euo pipefail
record=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$record" --out "$out/a" --frames 8 --png-every 3 --press F1@4
[ "$(head -1 "$out/a/flips.tsv")" = "$(printf 'flip\tscreen\tlevel0\tlevel1\tlevel2')" ] || fail header
[ "$(cut -f2 "$out/a/flips.tsv" | tail -n +2 | tr '\n' ' ')" = \
  "launch requester requester requester menu menu menu menu " ] || fail "screens"
[ "$(cut -f1 "$out/a/flips.tsv" | tail -n +2 | tr '\n' ' ')" = "1 2 3 4 5 6 7 8 " ] || fail "flips"
# The launch frame reads no level; every other frame reads all three channels.
[ "$(sed -n 2p "$out/a/flips.tsv" | cut -f3-)" = "$(printf -- '-1\t-1\t-1')" ] || fail "launch levels"
sed -n '3,$p' "$out/a/flips.tsv" | cut -f3- | grep -q -- '-1' && fail "levels not read"
[ "$(cd "$out/a" && ls ./*.png | tr '\n' ' ')" = \
  "./flip-000003.png ./flip-000006.png ./flip-000008.png " ] || fail "png set"
file "$out/a/flip-000003.png" | grep -q '544 x 320, 8-bit/color RGB' || fail "requester png"
file "$out/a/flip-000008.png" | grep -q '640 x 480, 8-bit/color RGB' || fail "menu png"

# The program ends by itself: Escape in the requester quits after that flip.
"$record" --out "$out/b" --press ESC@5
[ "$(tail -n +2 "$out/b/flips.tsv" | wc -l)" = 5 ] || fail "quit rows"
[ -f "$out/b/flip-000005.png" ] || fail "last png"

for bad in "--frames 3" "--out $out/c --frames 0" "--out $out/c --press F9@2" "--out $out/c --x 1"; do
  set +e
  # shellcheck disable=SC2086
  message=$("$record" $bad 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" = 2 ] || fail "exit $code for: $bad"
  [ "$(printf '%s\n' "$message" | wc -l)" = 1 ] || fail "not one line for: $bad"
done
echo ok

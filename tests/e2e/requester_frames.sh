#!/usr/bin/env bash
# Screenshots of the requester under Wine are, outside the level band, pixel for pixel frames that
# torvex-record draws headless: the wave text and the raster lines depend only on the frame count,
# while the band follows the tune in real time and so cannot be matched. The frames found must
# come in the order the screenshots were taken.
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_start_program
read -r _ x y < <(e2e_wait_window 544x320)
shown=$(date +%s%N)
for shot in 1 2 3; do
  sleep 0.2
  e2e_screenshot "$e2e_tmp/shot-$shot.png" 544 320 "$x" "$y"
done
# The flip paces the program at 60 Hz at most, from the window's first frame on.
frames=$((($(date +%s%N) - shown) * 60 / 1000000000 + 60))
e2e_escape_ends_with_0

# A pixel digest of each picture, the band area blacked out.
masked_digests() {
  convert "$@" -fill black -draw 'rectangle 16,97 527,222' -format '%f %#\n' info:
}
"${TORVEX_RECORD:?}" --out "$e2e_tmp/record" --frames "$frames" --png-every 1 >/dev/null
masked_digests "$e2e_tmp"/record/flip-*.png >"$e2e_tmp/headless"
last=0
for shot in 1 2 3; do
  digest=$(masked_digests "$e2e_tmp/shot-$shot.png" | awk '{ print $2 }')
  flip=$(awk -v d="$digest" '$2 == d { print $1; exit }' "$e2e_tmp/headless" | tr -dc 0-9)
  [ -n "$flip" ] || e2e_fail "screenshot $shot matches no headless frame of the first $frames"
  flip=$((10#$flip))
  [ "$flip" -gt "$last" ] || e2e_fail "screenshot $shot is flip $flip, after flip $last"
  echo "screenshot $shot is flip $flip"
  last=$flip
done

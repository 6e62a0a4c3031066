#!/usr/bin/env bash
# F2 on a display that cannot change modes: a window covers the display and shows the image at
# the largest whole scale (1 on 1024 x 768), centred on black; Escape ends with exit code 0.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_choose_in_launch_window F2

read -r _ x y < <(e2e_wait_window 1024x768)
[ "$x $y" = "0 0" ] || e2e_fail "covering window at $x $y"
[ "$(e2e_display_size)" = 1024x768 ] || e2e_fail "the display changed mode"

e2e_expect_logo_at 192 144
# Black around the image: the bands left, right, above and below it.
for area in "192x480+0+144" "192x480+832+144" "1024x144+0+0" "1024x144+0+624"; do
  import -window root -crop "$area" +repage "$e2e_tmp/band.png"
  [ "$(convert "$e2e_tmp/band.png" -format '%[fx:maxima]' info:)" = 0 ] ||
    e2e_fail "not black around the image at $area"
done

e2e_escape_ends_with_0

#!/usr/bin/env bash
# F2 on a display that cannot change modes: a window covers the display and shows the image at
# the largest whole scale (1 on 1024 x 768), centred on black; Escape ends with exit code 0.
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_start_program
e2e_wait_window 544x320 >/dev/null
e2e_hold F2

read -r _ x y < <(e2e_wait_window 1024x768)
[ "$x $y" = "0 0" ] || e2e_fail "covering window at $x $y"
[ "$(e2e_display_size)" = 1024x768 ] || e2e_fail "the display changed mode"

sleep 0.5
e2e_reference_logo "$e2e_tmp/expected.png"
e2e_screenshot "$e2e_tmp/shown.png" 640 135 192 $((144 + 136))
differing=$(e2e_pixels_differing "$e2e_tmp/expected.png" "$e2e_tmp/shown.png")
[ "$differing" = 0 ] || e2e_fail "logo differs from the headless frame in $differing pixels"
# Black around the image: the bands left and right of the logo rows, above and below it.
for area in "192x135+0+280" "192x135+832+280" "1024x144+0+0" "1024x144+0+624"; do
  import -window root -crop "$area" +repage "$e2e_tmp/band.png"
  [ "$(convert "$e2e_tmp/band.png" -format '%[fx:maxima]' info:)" = 0 ] ||
    e2e_fail "not black around the image at $area"
done

e2e_hold Escape
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit")"

#!/usr/bin/env bash
# F2 on a display that can change modes: a real switch to 640 x 480 with the menu at (0, 0), and
# Escape restores 1024 x 768 and ends with exit code 0. Skipped (77) where Xorg cannot run.
. "$(dirname "$0")/lib.sh"
e2e_start_xorg_dummy || { echo "Xorg with the dummy driver cannot run here"; exit 77; }
[ "$(e2e_display_size)" = 1024x768 ] || e2e_fail "Xorg started at $(e2e_display_size)"
e2e_start_program
read -r _ x y < <(e2e_wait_window 544x320)
[ "$x $y" = "240 224" ] || e2e_fail "launch window at $x $y"
e2e_hold F2

read -r _ x y < <(e2e_wait_window 640x480)
[ "$x $y" = "0 0" ] || e2e_fail "full screen at $x $y"
[ "$(e2e_display_size)" = 640x480 ] || e2e_fail "display at $(e2e_display_size), not 640x480"

sleep 0.5
e2e_reference_logo "$e2e_tmp/expected.png"
e2e_screenshot "$e2e_tmp/shown.png" 640 135 0 136
differing=$(e2e_pixels_differing "$e2e_tmp/expected.png" "$e2e_tmp/shown.png")
[ "$differing" = 0 ] || e2e_fail "logo differs from the headless frame in $differing pixels"

e2e_hold Escape
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit")"
[ "$(e2e_display_size)" = 1024x768 ] || e2e_fail "display left at $(e2e_display_size)"

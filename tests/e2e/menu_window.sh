#!/usr/bin/env bash
# F1 opens the centred 640 x 480 menu window in place of the launch window; its logo is pixel for
# pixel the headless frame's; Alt+F4 changes nothing; Escape ends the program with exit code 0.
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_start_program
e2e_wait_window 544x320 >/dev/null
e2e_hold F1

read -r id x y < <(e2e_wait_window 640x480)
[ "$x $y" = "192 144" ] || e2e_fail "menu window at $x $y"
e2e_window_shown 544x320 && e2e_fail "the launch window is still there"
xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "menu window has no icon"

sleep 0.5
e2e_reference_logo "$e2e_tmp/expected.png"
e2e_screenshot "$e2e_tmp/shown.png" 640 135 192 $((144 + 136))
differing=$(e2e_pixels_differing "$e2e_tmp/expected.png" "$e2e_tmp/shown.png")
[ "$differing" = 0 ] || e2e_fail "logo differs from the headless frame in $differing pixels"

e2e_alt_f4_leaves 640x480

e2e_hold Escape
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit")"

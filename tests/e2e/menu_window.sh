#!/usr/bin/env bash
# F1 opens the centred 640 x 480 menu window in place of the launch window; its logo is pixel for
# pixel the headless frame's; Alt+F4 changes nothing; Escape ends the program with exit code 0.
# Notes how long the switch took (on bare X too, where Wine waits for the launch window to go).
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_open_launch_window
switch=$(e2e_ms_to_switch F1 640x480)
echo "requester to menu: $switch ms from F1 down, on $e2e_desktop"

read -r id x y < <(e2e_wait_window 640x480)
[ "$x $y" = "192 144" ] || e2e_fail "menu window at $x $y"
e2e_window_shown 544x320 && e2e_fail "the launch window is still there"
xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "menu window has no icon"

e2e_expect_logo_at 192 144

e2e_alt_f4_leaves 640x480

e2e_escape_ends_with_0

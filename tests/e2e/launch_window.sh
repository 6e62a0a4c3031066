#!/usr/bin/env bash
# The program starts with the 544 x 320 launch window centred and with its icon; Alt+F4 changes
# nothing; Escape quits with exit code 0 and no menu window ever opens.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_start_program

read -r id x y < <(e2e_wait_window 544x320)
[ "$x $y" = "240 224" ] || e2e_fail "launch window at $x $y"
xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "launch window has no icon"

e2e_alt_f4_leaves 544x320

e2e_escape_quits_without_menu

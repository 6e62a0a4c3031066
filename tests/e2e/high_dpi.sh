#!/usr/bin/env bash
# At 192 DPI both windowed screens show each image pixel as a 2 x 2 square: the requester as a
# centred 1,088 x 640 window, the menu as a centred 1,280 x 960 one, and screenshots of them are,
# outside the level areas, the headless frames enlarged twice.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
trap 'e2e_set_dpi 96; e2e_cleanup' EXIT
e2e_start_xvfb 2560x1600
e2e_set_dpi 192
e2e_frame_scale=2
e2e_start_program

read -r _ x y < <(e2e_wait_window 1088x640)
[ "$x $y" = "736 480" ] || e2e_fail "requester window at $x $y"
frames=$(e2e_three_shots 1088 640 "$x" "$y")
e2e_shots_match_flips "16,97 527,222" "$frames"

e2e_hold F1
read -r _ x y < <(e2e_wait_window 1280x960)
[ "$x $y" = "640 320" ] || e2e_fail "menu window at $x $y"
frames=$(e2e_three_shots 1280 960 "$x" "$y")
e2e_escape_ends_with_0
# Headless, the menu's first frame is flip 3.
e2e_shots_match_flips "64,286 559,347" $((frames + 2)) --press F1@2

#!/usr/bin/env bash
# Screenshots of the menu window under Wine are, outside the level meters, pixel for pixel frames
# that torvex-record draws headless after F1: the message lines move by the frame count alone,
# while the meters follow the tune in real time.
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_choose_in_launch_window F1
read -r _ x y < <(e2e_wait_window 640x480)
frames=$(e2e_three_shots 640 480 "$x" "$y")
e2e_escape_ends_with_0
# Headless, the menu's first frame is flip 3.
e2e_shots_match_flips "64,286 559,347" $((frames + 2)) --press F1@2

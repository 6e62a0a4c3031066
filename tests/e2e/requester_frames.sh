#!/usr/bin/env bash
# Screenshots of the requester under Wine are, outside the level band, pixel for pixel frames that
# torvex-record draws headless: the wave text and the raster lines depend only on the frame count,
# while the band follows the tune in real time and so cannot be matched.
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_start_program
read -r _ x y < <(e2e_wait_window 544x320)
frames=$(e2e_three_shots 544 320 "$x" "$y")
e2e_escape_ends_with_0
e2e_shots_match_flips "16,97 527,222" "$frames"

#!/usr/bin/env bash
# F2 on a display that can change modes: a real switch to 640 x 480 with the menu at (0, 0), and
# Escape restores 1024 x 768 and ends with exit code 0. Skipped (77) where Xorg cannot run.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_start_xorg_dummy || { echo "Xorg with the dummy driver cannot run here"; exit 77; }
[ "$(e2e_display_size)" = 1024x768 ] || e2e_fail "Xorg started at $(e2e_display_size)"
e2e_choose_in_launch_window F2

read -r _ x y < <(e2e_wait_window 640x480)
[ "$x $y" = "0 0" ] || e2e_fail "full screen at $x $y"
[ "$(e2e_display_size)" = 640x480 ] || e2e_fail "display at $(e2e_display_size), not 640x480"

e2e_expect_logo_at 0 0

e2e_escape_ends_with_0
for _ in $(seq 50); do
  [ "$(e2e_display_size)" = 1024x768 ] && exit 0
  sleep 0.1
done
e2e_fail "display left at $(e2e_display_size)"

#!/usr/bin/env bash
# While another window is active, F1 does not reach the requester; Escape, read from the
# asynchronous key state, still quits it with exit code 0 and opens no menu window.
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_start_program
e2e_wait_window 544x320 >/dev/null

wine clock </dev/null >/dev/null 2>&1 9>&- &
# Its window, once mapped: focus cannot go to a window that is not shown yet.
for _ in $(seq 150); do
  other=$(xwininfo -root -tree | awk '/\("clock.exe" "clock.exe"\)/ && !/ 1x1\+/ { print $1; exit }')
  [ -n "$other" ] && xwininfo -id "$other" | grep -q IsViewable && break
  other=""
  sleep 0.1
done
[ -n "$other" ] || e2e_fail "the other window did not open"
xdotool windowfocus "$other"
sleep 0.3

e2e_hold F1
# Were F1 seen, the menu window would be up within about 2 s.
for _ in $(seq 30); do
  e2e_window_shown 640x480 && e2e_fail "F1 opened the menu from behind another window"
  sleep 0.1
done
[ ! -s "$e2e_tmp/exit" ] || e2e_fail "F1 ended the program from behind another window"
e2e_window_shown 544x320 || e2e_fail "the requester went away on F1"

e2e_escape_quits_without_menu

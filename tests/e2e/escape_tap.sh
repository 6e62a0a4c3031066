#!/usr/bin/env bash
# A quick Escape tap, down and up at once between two frames, quits from the requester (its
# window active) and from the menu, with exit code 0.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
for screen in requester menu; do
  rm -f "$e2e_tmp/exit"
  e2e_start_program
  e2e_wait_window 544x320 >/dev/null
  if [ "$screen" = menu ]; then
    e2e_hold F1
    e2e_wait_window 640x480 >/dev/null
  fi
  sleep 0.5  # some frames in, with their keyboard polls
  xdotool key --delay 0 Escape
  for _ in $(seq 50); do
    [ -s "$e2e_tmp/exit" ] && break
    sleep 0.1
  done
  [ -s "$e2e_tmp/exit" ] || e2e_fail "a quick Escape tap on the $screen did not end the program"
  [ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit") after a tap on the $screen"
done

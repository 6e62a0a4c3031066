# shellcheck shell=bash
# Sourced by the end-to-end tests: a private X server, the program under Wine, windows found by
# size, keys held like a person holds them, and screenshots. Everything started here is ended by
# the EXIT trap.
set -euo pipefail

# One test at a time per Wine prefix, whichever run starts it: its server keeps one set of key
# states and one active window. Servers started here do not inherit the lock (9>&-).
e2e_prefix=${TORVEX_E2E_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/torvex-cd153/e2e-prefix}
mkdir -p "$(dirname "$e2e_prefix")"
exec 9>"$e2e_prefix.lock"
flock 9

e2e_tmp=$(mktemp -d)
e2e_x_pid=""
e2e_wm_pid=""
e2e_desktop=""  # what runs on the display besides the program, for the tests' notes
e2e_program_pid=""

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$e2e_tmp/wine.log" ]; then tail -n 20 "$e2e_tmp/wine.log" >&2; fi
  e2e_program_windows >&2
  exit 1
}

e2e_cleanup() {
  if [ -n "$e2e_program_pid" ]; then kill "$e2e_program_pid" 2>/dev/null || true; fi
  # Gone for good before the next test: its key states must not reach that test.
  wineserver -k </dev/null >/dev/null 2>&1 9>&- || true
  wineserver -w </dev/null >/dev/null 2>&1 9>&- || true
  if [ -n "$e2e_wm_pid" ]; then kill "$e2e_wm_pid" 2>/dev/null || true; fi
  if [ -n "$e2e_x_pid" ]; then kill "$e2e_x_pid" 2>/dev/null || true; fi
  rm -rf "$e2e_tmp"
}
trap e2e_cleanup EXIT

# Waits for an X server started with -displayfd 3 to name its display, then uses it.
e2e_use_display_from() {
  local file=$1
  for _ in $(seq 100); do
    if [ -s "$file" ]; then
      DISPLAY=":$(tr -d '\n' <"$file")"
      export DISPLAY
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "X server did not start"
}

# A small window manager on the display, as users have one; its frames hold the program's
# windows, which xwininfo then lists below the root (e2e_program_windows). Without one, Wine waits
# 2 s whenever an active window is hidden or destroyed.
e2e_start_window_manager() {
  for _ in 1 2 3; do
    evilwm --fn fixed </dev/null >"$e2e_tmp/wm.log" 2>&1 9>&- &
    e2e_wm_pid=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$e2e_wm_pid" 2>/dev/null || break
      sleep 0.05
    done
    # Seen once on a loaded 2-core machine: the window manager could not open the display
    # just started and ended at once. Try again rather than fail the test.
    kill "$e2e_wm_pid" 2>/dev/null || true
    sleep 0.2
  done
  e2e_fail "the window manager did not start: $(cat "$e2e_tmp/wm.log")"
}

# The window manager on the display just started, or none where TORVEX_E2E_BARE_X is 1 (some
# users run X without one).
e2e_start_desktop() {
  if [ "${TORVEX_E2E_BARE_X:-0}" = 1 ]; then
    e2e_desktop="bare X"
  else
    e2e_start_window_manager
    e2e_desktop="a window manager"
  fi
}

# A screen of 1024 x 768, or of the size given ("WxH").
e2e_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$e2e_tmp/display" \
    </dev/null >/dev/null 2>&1 9>&- &
  e2e_x_pid=$!
  e2e_use_display_from "$e2e_tmp/display"
  e2e_start_desktop
}

# An Xorg server with the dummy driver, which really switches modes. Returns 1 where Xorg
# cannot run here.
e2e_start_xorg_dummy() {
  Xorg -config "$(dirname "${BASH_SOURCE[0]}")/xorg-dummy.conf" -logfile "$e2e_tmp/xorg.log" \
    -noreset -nolisten tcp -novtswitch -sharevts -displayfd 3 3>"$e2e_tmp/display" \
    </dev/null >/dev/null 2>&1 9>&- &
  e2e_x_pid=$!
  for _ in $(seq 100); do
    [ -s "$e2e_tmp/display" ] && break
    kill -0 "$e2e_x_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  e2e_use_display_from "$e2e_tmp/display"
  e2e_start_desktop
}

# The tests' own Wine prefix and server, so that keys and the active window of other Wine
# programs on the machine cannot reach them.
e2e_wine_env() {
  export WINEPREFIX=$e2e_prefix
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
}

# The display's DPI as the prefix's programs see it (Wine's LogPixels); 96 is Wine's default.
e2e_set_dpi() {
  e2e_wine_env
  if [ "$1" = 96 ]; then
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f </dev/null >/dev/null 2>&1 9>&- || true
  else
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
      </dev/null >/dev/null 2>&1 9>&- || e2e_fail "could not set the DPI to $1"
  fi
}

# Starts the program; its exit code lands in $e2e_tmp/exit when it ends.
e2e_start_program() {
  e2e_wine_env
  [ -f "${TORVEX_EXE:?}" ] || e2e_fail "no executable at $TORVEX_EXE"
  (
    set +e
    wine "$TORVEX_EXE" </dev/null >"$e2e_tmp/wine.log" 2>&1 9>&-
    echo $? >"$e2e_tmp/exit"
  ) &
  e2e_program_pid=$!
}

# The program's X windows, one line each as xwininfo lists them, at any depth: a window
# manager's frame holds each top-level window.
e2e_program_windows() {
  xwininfo -root -tree 2>/dev/null | grep '"torvexcd153.exe"' || true
}

# Prints "ID X Y" of the mapped top-level window of that size, waiting up to 15 s for it.
e2e_wait_window() {
  local size=$1 line id info
  for _ in $(seq 150); do
    line=$(e2e_program_windows | grep -E " ${size}\+[0-9]+\+[0-9]+ " | head -1 || true)
    id=$(awk '{print $1}' <<<"$line")
    # The position comes from the same look as the mapped state: the listing above may predate
    # the move that the program makes before it shows the window.
    if [ -n "$id" ] && info=$(xwininfo -id "$id" 2>/dev/null) && grep -q IsViewable <<<"$info"; then
      awk -v id="$id" '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                       END {print id, x, y}' <<<"$info"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "no ${size} window within 15 s"
}

# True while a mapped window of that size exists.
e2e_window_shown() {
  local id
  for id in $(e2e_program_windows | grep -E " $1\+" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}

# Holds keys down long enough for the asynchronous key state to see them.
e2e_hold() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

# Waits up to 15 s for the program to end and prints its exit code.
e2e_wait_exit() {
  for _ in $(seq 150); do
    if [ -s "$e2e_tmp/exit" ]; then
      e2e_program_pid=""
      cat "$e2e_tmp/exit"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the program did not end within 15 s"
}

e2e_display_size() {
  xdpyinfo | awk '/dimensions:/ { print $2 }'
}

# Saves the W x H area at (X, Y) of the screen as a PNG.
e2e_screenshot() {
  local out=$1 w=$2 h=$3 x=$4 y=$5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
}

# Number of pixels in which two pictures differ.
e2e_pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Fails unless the screen shows the menu's logo rows (136 to 270) with the image's top-left corner
# at (X, Y), pixel for pixel as torvex-record draws them on the headless display.
e2e_expect_logo_at() {
  local x=$1 y=$2 differing
  sleep 0.5  # a few frames in
  "${TORVEX_RECORD:?}" --out "$e2e_tmp/record" --press F1@3 --frames 5 >/dev/null
  convert "$e2e_tmp/record/flip-000005.png" -crop 640x135+0+136 +repage "$e2e_tmp/expected.png"
  e2e_screenshot "$e2e_tmp/shown.png" 640 135 "$x" $((y + 136))
  differing=$(e2e_pixels_differing "$e2e_tmp/expected.png" "$e2e_tmp/shown.png")
  [ "$differing" = 0 ] || e2e_fail "logo differs from the headless frame in $differing pixels"
}

# Takes shot-1.png to shot-3.png of the W x H area at (X, Y), 0.2 s apart, starting at once, and
# prints the most flips a 60 Hz program can have shown from then to the last shot, with a margin.
e2e_three_shots() {
  local w=$1 h=$2 x=$3 y=$4 start shot
  start=$(date +%s%N)
  for shot in 1 2 3; do
    sleep 0.2
    e2e_screenshot "$e2e_tmp/shot-$shot.png" "$w" "$h" "$x" "$y"
  done
  echo $((($(date +%s%N) - start) * 60 / 1000000000 + 60))
}

# "NAME DIGEST" of each picture's pixels with the box "X0,Y0 X1,Y1" blacked out.
e2e_masked_digests() {
  local box=$1
  shift
  convert "$@" -fill black -draw "rectangle $box" -format '%f %#\n' info:
}

# Fails unless each of shot-1.png to shot-3.png is, with the box "X0,Y0 X1,Y1" blacked out in it
# and in the frames, pixel for pixel one of the first FRAMES flips of a torvex-record run with the
# further options given, the three in order. Prints the flips found. With e2e_frame_scale set, a
# shot must be that frame enlarged so (nearest neighbour, the box with it): it must consist of
# whole squares of that size, and the picture of one pixel per square must match.
e2e_frame_scale=1
e2e_shots_match_flips() {
  local box=$1 frames=$2 last=0 shot digest flip s=$e2e_frame_scale w h
  shift 2
  if [ "$s" != 1 ]; then
    for shot in 1 2 3; do
      read -r w h <<<"$(identify -format '%w %h' "$e2e_tmp/shot-$shot.png")"
      convert "$e2e_tmp/shot-$shot.png" -sample "$((w / s))x$((h / s))!" "$e2e_tmp/small.png"
      convert "$e2e_tmp/small.png" -sample "$((s * 100))%" "$e2e_tmp/squares.png"
      [ "$(e2e_pixels_differing "$e2e_tmp/shot-$shot.png" "$e2e_tmp/squares.png")" = 0 ] ||
        e2e_fail "screenshot $shot is not made of whole $s x $s squares"
      mv "$e2e_tmp/small.png" "$e2e_tmp/shot-$shot.png"
    done
  fi
  "${TORVEX_RECORD:?}" --out "$e2e_tmp/record" --frames "$frames" --png-every 1 "$@" >/dev/null
  e2e_masked_digests "$box" "$e2e_tmp"/record/flip-*.png >"$e2e_tmp/digests"
  for shot in 1 2 3; do
    digest=$(e2e_masked_digests "$box" "$e2e_tmp/shot-$shot.png" | awk '{ print $2 }')
    flip=$(awk -v d="$digest" '$2 == d { print $1; exit }' "$e2e_tmp/digests" | tr -dc 0-9)
    [ -n "$flip" ] || e2e_fail "screenshot $shot matches no headless frame of the first $frames"
    flip=$((10#$flip))
    [ "$flip" -gt "$last" ] || e2e_fail "screenshot $shot is flip $flip, after flip $last"
    echo "screenshot $shot is flip $flip"
    last=$flip
  done
}

# Starts the program, waits for its launch window and checks it is centred.
e2e_open_launch_window() {
  local x y
  e2e_start_program
  read -r _ x y < <(e2e_wait_window 544x320)
  [ "$x $y" = "240 224" ] || e2e_fail "launch window at $x $y"
}

# Starts the program, waits for its centred launch window and holds KEY there.
e2e_choose_in_launch_window() {
  e2e_open_launch_window
  e2e_hold "$1"
}

# Holds KEY down until a window of SIZE is shown (at least as long as e2e_hold does) and prints
# the milliseconds from the key going down to the window showing; fails after 15 s.
e2e_ms_to_switch() {
  local key=$1 size=$2 start shown deadline=$(($(date +%s) + 15))
  start=$(date +%s%N)
  xdotool keydown "$key"
  until e2e_window_shown "$size"; do
    [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "no ${size} window within 15 s"
  done
  shown=$(date +%s%N)
  sleep 0.15
  xdotool keyup "$key"
  echo $(((shown - start) / 1000000))
}

e2e_escape_ends_with_0() {
  e2e_hold Escape
  [ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit")"
}

# Escape while no menu window has opened: the program ends with exit code 0 and never opens one.
e2e_escape_quits_without_menu() {
  e2e_hold Escape
  for _ in $(seq 100); do
    e2e_window_shown 640x480 && e2e_fail "a menu window opened"
    [ -s "$e2e_tmp/exit" ] && break
    sleep 0.1
  done
  [ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit")"
}

# Alt+F4 to the window of that size; fails if it closes. Wine takes up to 2 s to take a closed
# window off a display without a window manager, hence the wait.
e2e_alt_f4_leaves() {
  xdotool keydown alt keydown F4
  sleep 0.15
  xdotool keyup F4 keyup alt
  sleep 2.5
  e2e_window_shown "$1" || e2e_fail "Alt+F4 closed the $1 window"
  [ ! -s "$e2e_tmp/exit" ] || e2e_fail "Alt+F4 ended the program"
}

#!/usr/bin/env bash
# The download's engine folder is all a developer needs: examples/play-sndh.c and API.md's
# example build against its osme.h and libosme.a alone (as C, and the header as C++ too).
# play-sndh, run under Wine in a console window, plays into a null sink what sndh-render
# renders of the same tune and sub-tune, and ends with exit code 0 on Escape and on Ctrl+C; a
# file it cannot play gives one line and exit code 1.
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
. "$here/../e2e/lib.sh"
# shellcheck source=tests/sound/null-sink.sh
. "$here/../sound/null-sink.sh"
# shellcheck source=tests/package/unpack.sh
. "$here/unpack.sh"

# Built outside the source tree, with the engine folder as the only include and library path.
engine=$unpacked/engine
cp "$TORVEX_SOURCE_DIR/examples/play-sndh.c" "$e2e_tmp/play-sndh.c"
sed -n '/^```c$/,/^```$/p' "$engine/API.md" | sed '1d;$d' >"$e2e_tmp/api-example.c"
flags=(-Wall -Wextra -Werror -I"$engine" -L"$engine")
i686-w64-mingw32-gcc -std=c99 "${flags[@]}" "$e2e_tmp/play-sndh.c" -losme -o "$engine/play-sndh.exe" ||
  e2e_fail "play-sndh.c does not build against the download"
i686-w64-mingw32-gcc -std=c99 "${flags[@]}" "$e2e_tmp/api-example.c" -losme -o "$e2e_tmp/a.exe" ||
  e2e_fail "API.md's example does not build as C"
i686-w64-mingw32-g++ -x c++ -std=c++17 "${flags[@]}" "$e2e_tmp/api-example.c" -losme \
  -o "$e2e_tmp/a.exe" || e2e_fail "API.md's example does not build as C++"
grep -q 'DLL Name: osmeDLL.dll' < <(i686-w64-mingw32-objdump -p "$engine/play-sndh.exe") ||
  e2e_fail "play-sndh.exe does not import osmeDLL.dll"

e2e_wine_env
cd "$engine"
printf 'not a tune' >not-a-tune.sndh
for file in missing.sndh not-a-tune.sndh; do
  set +e
  wine play-sndh.exe "$file" </dev/null >"$e2e_tmp/out.txt" 2>"$e2e_tmp/err.txt" 9>&-
  code=$?
  set -e
  [ "$code" = 1 ] || e2e_fail "$file: exit code $code"
  [ "$(wc -l <"$e2e_tmp/err.txt")" = 1 ] || e2e_fail "$file: $(cat "$e2e_tmp/err.txt")"
  [ ! -s "$e2e_tmp/out.txt" ] || e2e_fail "$file: printed $(cat "$e2e_tmp/out.txt")"
done

command -v pulseaudio >/dev/null || { echo "no PulseAudio here to capture from"; exit 77; }
trap 'torvex_null_sink_stop; e2e_cleanup' EXIT
torvex_null_sink_start "$e2e_tmp" 9>&-
e2e_start_xvfb
tune=$TORVEX_SOURCE_DIR/assets/main-tune.sndh
cp "$tune" main-tune.sndh

# Starts play-sndh in a console window of its own, where keys reach it; the exit code lands in
# $e2e_tmp/exit.
start_player() {
  rm -f "$e2e_tmp/exit"
  (
    set +e
    wine wineconsole play-sndh.exe main-tune.sndh 5 </dev/null >"$e2e_tmp/wine.log" 2>&1 9>&-
    echo $? >"$e2e_tmp/exit"
  ) &
  e2e_program_pid=$!
}

console_window() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name 'play-sndh' 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
  e2e_fail "no console window within 15 s"
}

# The capture runs before the player starts, so that it holds the tune's beginning.
torvex_null_sink_capture 8 "$e2e_tmp/capture.raw" 9>&- &
capture=$!
for _ in $(seq 100); do [ -s "$e2e_tmp/capture.raw" ] && break; sleep 0.05; done
start_player
window=$(console_window)
wait $capture
xdotool windowfocus "$window"
sleep 0.3
e2e_hold Escape
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "Escape: exit code $(cat "$e2e_tmp/exit")"
torvex_matches_render "${TORVEX_SNDH_RENDER:?}" "${TORVEX_AUDIO_COMPARE:?}" "$tune" 5 8 \
  "$e2e_tmp/capture.raw" "$e2e_tmp" || e2e_fail "the captured sound is not the tune"

# Ctrl+C, which Wine hands to the program as the console's interrupt.
set +e
wine play-sndh.exe main-tune.sndh 5 </dev/null >"$e2e_tmp/out.txt" 2>&1 9>&- &
player=$!
sleep 3
kill -INT "$player"
wait "$player"
code=$?
set -e
[ "$code" = 0 ] || e2e_fail "Ctrl+C: exit code $code"
grep -q 'C [#.]\{15\}' "$e2e_tmp/out.txt" || e2e_fail "no level meters: $(cat "$e2e_tmp/out.txt")"

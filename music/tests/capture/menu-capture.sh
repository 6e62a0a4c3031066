#!/usr/bin/env bash
# The program end to end with a sound server: F1, then 10 s of the menu's sound captured from a
# null sink; it must be the main tune (sub-tune 5, as sndh-render plays it) without dropouts; the
# level meters do not look the same in eight screenshots over two seconds; Escape still ends the
# program with exit code 0, and the sound ends with it.
# Needs TORVEX_EXE, AUDIO_COMPARE, SNDH_RENDER and MAIN_TUNE; skipped (77) without sndh-render.
[ -n "${SNDH_RENDER:-}" ] || { echo "no sndh-render to compare with"; exit 77; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$here/../../..
. "$root/tests/e2e/lib.sh"
. "$root/tests/sound/null-sink.sh"
trap 'status=$?; torvex_null_sink_stop; e2e_cleanup; exit $status' EXIT
torvex_null_sink_start "$e2e_tmp/pulse"
e2e_start_xvfb
e2e_start_program
e2e_wait_window 544x320 >/dev/null
e2e_hold F1
read -r _ x y < <(e2e_wait_window 640x480)
torvex_null_sink_capture 10 "$e2e_tmp/menu.raw" &
capture=$!
# The meters' area, rows 286 to 347 from x = 64 to 559, at eight moments a quarter of a second
# apart. Two shots a second apart would not do: the main tune's bar lasts about 0.97 s and holds
# all three channels at level 0 for up to 0.17 s at a time, 0.27 s of each bar, so both shots
# often fall in such rests and show the same black area.
for shot in $(seq 8); do
  sleep 0.25
  e2e_screenshot "$e2e_tmp/meters-$shot.png" 496 62 $((x + 64)) $((y + 286))
done
wait $capture
moved=0
for shot in $(seq 2 8); do
  [ "$(e2e_pixels_differing "$e2e_tmp/meters-1.png" "$e2e_tmp/meters-$shot.png")" = 0 ] || moved=1
done
[ "$moved" = 1 ] || e2e_fail "the level meters stand still"
e2e_hold Escape
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "exit code $(cat "$e2e_tmp/exit")"
torvex_null_sink_capture 1 "$e2e_tmp/after.raw"
after=$("${AUDIO_COMPARE:?}" "$e2e_tmp/after.raw" || true)
grep -qx 'sound_seconds=0' <<<"$after" || e2e_fail "sound goes on after the program ended"

torvex_matches_render "${SNDH_RENDER:?}" "$AUDIO_COMPARE" "${MAIN_TUNE:?}" 5 16 \
  "$e2e_tmp/menu.raw" "$e2e_tmp" || e2e_fail "not the main tune"

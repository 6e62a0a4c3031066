#!/usr/bin/env bash
# The requester plays its tune: its sound, captured from a null sink under Wine, has the loudness
# envelope of sndh-render's rendering of the requester tune, without dropouts.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../sound/null-sink.sh"
command -v pulseaudio >/dev/null || { echo "no PulseAudio here to capture from"; exit 77; }
trap 'torvex_null_sink_stop; e2e_cleanup' EXIT
torvex_null_sink_start "$e2e_tmp" 9>&-
e2e_start_xvfb

# The capture runs before the program starts, so that it holds the tune's beginning; 6 s leave
# room for a slow start of Wine.
torvex_null_sink_capture 6 "$e2e_tmp/capture.raw" 9>&- &
capture=$!
for _ in $(seq 100); do [ -s "$e2e_tmp/capture.raw" ] && break; sleep 0.05; done
e2e_start_program
e2e_wait_window 544x320 >/dev/null
wait $capture
e2e_escape_ends_with_0

torvex_matches_render "${TORVEX_SNDH_RENDER:?}" "${TORVEX_AUDIO_COMPARE:?}" \
  "${TORVEX_REQUESTER_TUNE:?}" 1 6 "$e2e_tmp/capture.raw" "$e2e_tmp" ||
  e2e_fail "the captured sound is not the requester tune"

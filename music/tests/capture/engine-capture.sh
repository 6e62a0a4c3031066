#!/usr/bin/env bash
# engine-capture.sh CAPTURE_PLAYER.exe AUDIO_COMPARE TUNE SUBTUNE [SNDH_RENDER]: plays TUNE for
# 10 s through the engine DLL under Wine into a null sink, captures the sink, and checks the
# capture for dropouts and underruns and, given sndh-render, against its rendering of the tune.
set -euo pipefail
player=$1 compare=$2 tune=$3 subtune=$4 render=${5:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../../tests/sound/null-sink.sh"
dir=$(mktemp -d)
# Cleaning up never decides the result.
trap 'status=$?; torvex_null_sink_stop; rm -rf "$dir" || true; exit $status' EXIT
torvex_null_sink_start "$dir"

torvex_null_sink_capture 12 "$dir/capture.raw" &
capture=$!
# The recorder takes a moment to connect; the tune starts once the capture has begun.
for _ in $(seq 100); do [ -s "$dir/capture.raw" ] && break; sleep 0.05; done
wine "$player" "$tune" "$subtune" 10 | tr -d '\r' | tee "$dir/engine.txt"
wait $capture
grep -qx 'underruns=0' "$dir/engine.txt" || { echo "the engine saw underruns"; exit 1; }

if [ -n "$render" ]; then
  torvex_matches_render "$render" "$compare" "$tune" "$subtune" 12 "$dir/capture.raw" "$dir"
else
  "$compare" "$dir/capture.raw"
fi

# Sourced: a private PulseAudio with a null sink, so that Wine's DirectSound plays in real time
# with nothing audible, and what it plays can be captured from the sink's monitor.
torvex_null_sink_start() {
  local dir=$1
  export XDG_RUNTIME_DIR=$dir/run PULSE_RUNTIME_PATH=$dir/run/pulse
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  HOME=$dir pulseaudio --start --exit-idle-time=-1 --disable-shm=yes </dev/null >/dev/null 2>&1
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  TORVEX_PULSE_PID=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null || true)
  pactl load-module module-null-sink sink_name=torvex_null >/dev/null
  pactl set-default-sink torvex_null
  # A stream that never ends keeps the sink running; without it a new stream's start is lost.
  pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
    -d torvex_null </dev/zero >/dev/null 2>&1 &
  TORVEX_KEEPER_PID=$!
}

# Captures `seconds` of the sink into a raw s16le stereo file; ends by byte count, not a signal.
torvex_null_sink_capture() {
  local seconds=$1 out=$2
  { parec -d torvex_null.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=20 \
      2>/dev/null || true; } \
    | head -c $((44100 * 4 * seconds)) >"$out"
}

# Ends the server this shell started, and waits for it to be gone: it still writes to its
# directory while it exits.
torvex_null_sink_stop() {
  if [ -n "${TORVEX_KEEPER_PID:-}" ]; then kill "$TORVEX_KEEPER_PID" 2>/dev/null || true; fi
  if [ -n "${TORVEX_PULSE_PID:-}" ]; then
    kill "$TORVEX_PULSE_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$TORVEX_PULSE_PID" 2>/dev/null || break; sleep 0.1; done
  fi
}

# torvex_matches_render SNDH_RENDER AUDIO_COMPARE TUNE SUBTUNE SECONDS CAPTURE DIR: renders the
# tune with sndh-render into DIR and compares the raw capture with it; audio_compare's status.
torvex_matches_render() {
  local render=$1 compare=$2 tune=$3 subtune=$4 seconds=$5 capture=$6 dir=$7
  "$render" "$tune" --subtune "$subtune" --seconds "$seconds" --wav "$dir/reference.wav" >/dev/null
  sox "$dir/reference.wav" -t raw -e signed -b 16 -c 2 -r 44100 "$dir/reference.raw"
  "$compare" "$capture" "$dir/reference.raw"
}

# Sourced by scripts/test and scripts/run: a private Wine prefix and, where none is set, a virtual X
# display. Wine's helper processes are started here with their output detached, so CTest's pipes
# never wait on them.
torvex_wine_env() {
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/torvex-cd153
  export WINEPREFIX=${TORVEX_WINEPREFIX:-$cache/wineprefix}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win32
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ -z "${DISPLAY:-}" ]; then
    # No display (CI, a console): a virtual one on the first free number.
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" </dev/null >/dev/null 2>&1 &
    TORVEX_XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(tr -d '\n' <"$number_file")"
    rm -f "$number_file"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init </dev/null >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  # A crash must end the process, not open a debugger dialog that waits forever.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1 || true
}

torvex_wine_env_end() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "${TORVEX_XVFB_PID:-}" ]; then kill "$TORVEX_XVFB_PID" 2>/dev/null || true; fi
}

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
    local n=${TORVEX_DISPLAY_NUMBER:-97}
    while [ -e /tmp/.X$n-lock ] && ! kill -0 "$(cat /tmp/.X$n-lock 2>/dev/null | tr -d ' ')" 2>/dev/null; do
      rm -f /tmp/.X$n-lock /tmp/.X11-unix/X$n; break
    done
    if [ ! -e /tmp/.X$n-lock ]; then
      Xvfb :$n -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
      TORVEX_XVFB_PID=$!
      for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    fi
    export DISPLAY=:$n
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

#!/usr/bin/env bash
# Makes the end-to-end tests' Wine prefix once, quietly; a crash there ends the program instead of
# opening a debugger that waits forever.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_start_xvfb
e2e_wine_env
mkdir -p "$(dirname "$WINEPREFIX")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
  wineserver -w </dev/null >/dev/null 2>&1 9>&- || true
fi
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  </dev/null >/dev/null 2>&1 9>&-
# At the default DPI, whatever a test cut short left there.
e2e_set_dpi 96
[ -f "$WINEPREFIX/system.reg" ] || e2e_fail "no Wine prefix at $WINEPREFIX"

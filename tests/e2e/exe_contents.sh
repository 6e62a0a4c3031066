#!/usr/bin/env bash
# The executable is a 32-bit GUI program that imports only Windows system DLLs and carries the
# icon group (four images) and the version record.
set -euo pipefail
exe=${TORVEX_EXE:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q 'Magic.*(PE32)' <<<"$headers" || fail "not PE32"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
system_dlls=" kernel32.dll user32.dll gdi32.dll msvcrt.dll winmm.dll advapi32.dll "
for dll in $(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers"); do
  [[ $system_dlls == *" $dll "* ]] || fail "imports $dll"
done
resources=$(i686-w64-mingw32-windres -i "$exe" -J coff -O rc)
[ "$(grep -c 'Element no' <<<"$resources")" = 4 ] || fail "icon group is not four images"
grep -q '"FileDescription", "Torvex CD 153"' <<<"$resources" || fail "no version record"

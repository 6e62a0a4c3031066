#!/usr/bin/env bash
# The download holds the program, its README and the engine folder, nothing else; the program,
# started from the unpacked folder, shows its requester, F1 opens the menu window and Escape
# ends it with exit code 0.
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
. "$here/../e2e/lib.sh"
# shellcheck source=tests/package/unpack.sh
. "$here/unpack.sh"

listing=$(cd "$unpacked" && find . -type f | sort | tr '\n' ' ')
expected="./README.txt ./TorvexCD153.exe ./engine/API.md ./engine/libosme.a ./engine/osme.def \
./engine/osme.h ./engine/osmeDLL.dll ./engine/play-sndh.c "
[ "$listing" = "$expected" ] || e2e_fail "the download holds: $listing"
version=$(head -n 1 "$TORVEX_SOURCE_DIR/VERSION")
grep -q "^Torvex CD 153, version $version"$'\r$' "$unpacked/README.txt" ||
  e2e_fail "README.txt does not name version $version in CR LF lines"
grep -q "^  wine TorvexCD153.exe"$'\r$' "$unpacked/README.txt" ||
  e2e_fail "README.txt does not give the command for Wine"

cd "$unpacked"
export TORVEX_EXE=$unpacked/TorvexCD153.exe
e2e_start_xvfb
e2e_choose_in_launch_window F1
e2e_wait_window 640x480 >/dev/null
e2e_escape_ends_with_0

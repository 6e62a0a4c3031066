# shellcheck shell=bash
# Sourced after tests/e2e/lib.sh: the download unpacked into an empty folder, $unpacked.
unpacked=$e2e_tmp/unpacked
mkdir "$unpacked"
[ -f "${TORVEX_ZIP:?}" ] || e2e_fail "no download at $TORVEX_ZIP"
unzip -q "$TORVEX_ZIP" -d "$unpacked" || e2e_fail "the download does not unpack"

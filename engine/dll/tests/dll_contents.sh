#!/usr/bin/env bash
# dll_contents.sh OSMEDLL: the engine DLL's headers as an in-memory loader meets them: PE32 for
# i386 at image base 0x10000000, exactly the twelve exports, imports from the kernel, the C
# library, the user-interface library and DirectSound (DirectSoundCreate by ordinal 1 only), no
# TLS directory, whose callbacks the loader would not run; and lean: at most 128 KiB, no thread
# library and no frame tables (nothing in it unwinds).
set -euo pipefail
dll=$1
headers=$(i686-w64-mingw32-objdump -p "$dll")
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -q 'file format pei-i386' <<<"$headers" || fail "not PE32 for i386"
grep -qx 'Magic[[:space:]]*010b[[:space:]]*(PE32)' <<<"$headers" || fail "optional header is not PE32"
grep -qx 'ImageBase[[:space:]]*10000000' <<<"$headers" || fail "image base is not 0x10000000"
grep -q 'Entry 9 00000000 00000000 Thread Storage Directory' <<<"$headers" || fail "TLS directory"
size=$(stat -c %s "$dll")
[ "$size" -le 131072 ] || fail "$size bytes, more than 131,072"
sections=$(i686-w64-mingw32-objdump -h "$dll" | awk '$1 ~ /^[0-9]+$/ {print $2}')
! grep -q '^\.eh_fram' <<<"$sections" || fail "an .eh_frame section"

exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table$/,/^$/p' <<<"$headers" |
  sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort -u)
expected=$(printf '%s\n' fadeOutOSMEVolume getOSMEChannelVU getOSMEMusicInfo getProcResult \
  pauseOSMEMusic playOSMEMusicFile playOSMEMusicMem resumeOSMEMusic setDebugInfo setOSMEVolume \
  setQualityFilter stopOSMEMusic)
[ "$exports" = "$expected" ] || fail "exports are: $(echo $exports)"

libraries=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort)
! grep -qi 'pthread' <<<"$libraries" || fail "imports a thread library"
[ "$libraries" = "$(printf '%s\n' KERNEL32.dll USER32.dll dsound.dll msvcrt.dll)" ] ||
  fail "imports from: $(echo $libraries)"
sound=$(sed -n '/DLL Name: dsound.dll/,/^$/p' <<<"$headers" | sed '1,2d;/^$/d')
[ "$(echo $sound)" = "80000001 1 <none>" ] || fail "DirectSound imports: $(echo $sound)"
grep -q 'GetForegroundWindow' <<<"$headers" || fail "no GetForegroundWindow import"
echo "osmeDLL.dll: $size bytes"

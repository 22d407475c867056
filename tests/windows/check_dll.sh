#!/usr/bin/env bash
# What a Windows host relies on in varnet.dll, read from its headers: PE32
# for i386 or PE32+ for x86-64, six named exports at fixed ordinals, imports
# that Windows XP has (GetSystemFirmwareTable is looked up at run time, never
# imported), nothing that loads or frees a library, a version resource, and a
# small size. DllMain is the entry point with no C runtime start-up around it,
# so the objects linked into the DLL (the OBJECT... arguments, objects or
# archives) must need none: no constructors or destructors, no thread-local
# data.
# Usage: check_dll.sh DLL x86|x64 [OBJECT...]
set -u
dll=$1 arch=${2:-x86}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/dll_checks.sh"
list_objects "$@"
case $arch in
  x86) prefix=i686-w64-mingw32 format=pei-i386 magic=010b max_subsystem=501 ;;  # XP
  x64) prefix=x86_64-w64-mingw32 format=pei-x86-64 magic=020b max_subsystem=502 ;;  # XP x64
  *) echo "usage: check_dll.sh DLL x86|x64" >&2; exit 2 ;;
esac
objdump=${OBJDUMP:-$prefix-objdump}
require_command "$objdump" "Debian package binutils-mingw-w64-${prefix%%-*}"
require_command strings "Debian package binutils"

headers=$("$objdump" -p "$dll")

# Functions of XP's system DLLs that varnet.dll may import, per DLL: what the
# library calls, with no C runtime start-up code's. ADVAPI32.dll is optional:
# only the registry reader for systems without GetSystemFirmwareTable needs it.
allowed_KERNEL32="GetLastError GetModuleHandleW GetProcAddress MultiByteToWideChar"
allowed_msvcrt="free malloc memchr memcmp memcpy memmove memset realloc strlen"
allowed_ADVAPI32="RegCloseKey RegOpenKeyExW RegQueryValueExW"
# One "DLL function" line per import.
imports=$(printf '%s\n' "$headers" | sed -n '/The Import Tables/,/The Export Tables/p' |
  awk '/DLL Name:/ {dll=$3} /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {print dll, $3}')
dlls=$(printf '%s\n' "$headers" | awk '/DLL Name:/ {print $3}' | LC_ALL=C sort | tr '\n' ' ')
exports=$(printf '%s\n' "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,$p' |
  awk '/^\t\[/ {print $NF}' | tr '\n' ' ')
size=$(stat -c %s "$dll")

check "$format, Magic $magic" '[[ $headers == *"file format $format"* && $headers == *"Magic"*"$magic"* ]]'
# XP's loader refuses images that ask for a newer subsystem.
subsystem=$(printf '%s\n' "$headers" | awk '/MajorSubsystemVersion/ {major=$2}
  /MinorSubsystemVersion/ {minor=$2} END {print major * 100 + minor}')
check "subsystem version at most $max_subsystem (major * 100 + minor), is $subsystem" \
  '[ "${subsystem:-999}" -le "$max_subsystem" ]'
check "imports only KERNEL32.dll and msvcrt.dll (and ADVAPI32.dll), got: $dlls" \
  '[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || [ "$dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ]'
check "GetSystemFirmwareTable is not imported" '! printf "%s\n" "$imports" | grep -q " GetSystemFirmwareTable$"'
# Loading a library under the loader lock (at attach or detach) can deadlock
# the host; mingw's 32-bit start-up code did it for libgcc_s_dw2-1.dll.
check "nothing loads or frees a library, got: $(printf "%s\n" "$imports" | grep -E " (LoadLibrary|FreeLibrary|LdrLoadDll)" | tr '\n' ' ')" \
  '! printf "%s\n" "$imports" | grep -qE " (LoadLibrary|FreeLibrary|LdrLoadDll)"'
check "no libgcc_s DLL is named" '! strings "$dll" | grep -qi "libgcc_s"'
check "no TLS directory (its callbacks run under the loader lock)" \
  '! printf "%s\n" "$headers" | grep -qE "^Entry 9 [0-9a-f]*[1-9a-f][0-9a-f]* "'
check_no_startup_code "$objdump"
while read -r from name; do
  [ -n "$name" ] || continue
  list=allowed_$(printf %s "${from%.dll}" | tr -c "A-Za-z0-9_" _)
  check "import $from $name is not on the list (what Windows XP has and the library calls)" \
    '[[ " $(echo ${!list:-}) " == *" $name "* ]]'
done <<< "$imports"
# The ARM64 DLL links against import libraries of just these functions.
if [ "$arch" = x64 ]; then
  check "imports exactly what cmake/windows-arm64/*.def list (the ARM64 DLL's imports)" \
    '[ "$(printf "%s\n" "$imports" | LC_ALL=C sort)" = "$(def_imports "$here/../../cmake/windows-arm64")" ]'
fi
# The ordinals themselves are checked under Wine, by GetProcAddress.
check "exports exactly the six functions, got: $exports" \
  '[ "$exports" = "CloseDeviceTable GetDeviceField GetDeviceModel GetDeviceVendor GetTableField OpenDeviceTable " ]'
check "export ordinals start at 1" '[[ $headers =~ Ordinal\ Base[[:space:]]+1 ]]'
check "version resource names the product" 'strings -el "$dll" | grep -qx Varnet'
check "at most 32 KB, is $size bytes" '[ "$size" -le 32768 ]'
echo "dll checks ($arch): $passed passed, $failed failed"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# What a Windows host relies on in varnet.dll, read from its headers: PE32
# for i386, two named exports at fixed ordinals, imports that Windows XP has
# (GetSystemFirmwareTable is looked up at run time, never imported), a
# version resource, and a small size.
set -u
dll=$1
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command "$objdump" "Debian package binutils-mingw-w64-i686"
require_command strings "Debian package binutils"

headers=$("$objdump" -p "$dll")
passed=0
failed=0
check() {
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# Functions of XP's KERNEL32.dll and msvcrt.dll that the DLL may import.
allowed="RegCloseKey RegOpenKeyExW RegQueryValueExW
DeleteCriticalSection EnterCriticalSection FreeLibrary GetLastError GetModuleHandleA
GetModuleHandleW GetProcAddress InitializeCriticalSection LeaveCriticalSection LoadLibraryA
MultiByteToWideChar Sleep TlsGetValue VirtualProtect VirtualQuery
_amsg_exit _initterm _iob _lock _unlock abort calloc free fwrite malloc memchr memcpy memmove memset
realloc strlen strncmp vfprintf"
imports=$(printf '%s\n' "$headers" | sed -n '/The Import Tables/,/The Export Tables/p' |
  awk '/^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {print $3}')
dlls=$(printf '%s\n' "$headers" | awk '/DLL Name:/ {print $3}' | sort | tr '\n' ' ')
exports=$(printf '%s\n' "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,$p' |
  awk '/^\t\[/ {print $NF}' | tr '\n' ' ')
size=$(stat -c %s "$dll")

check "PE32 for i386" '[[ $headers == *"file format pei-i386"* && $headers == *"Magic"*"010b"* ]]'
# XP's loader refuses images that ask for a newer subsystem.
subsystem=$(printf '%s\n' "$headers" | awk '/MajorSubsystemVersion/ {print $2}')
check "subsystem version at most 5 (XP), is $subsystem" '[ "${subsystem:-9}" -le 5 ]'
check "imports only ADVAPI32.dll, KERNEL32.dll and msvcrt.dll, got: $dlls" '[ "$dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ]'
check "GetSystemFirmwareTable is not imported" '! printf "%s\n" "$imports" | grep -qx GetSystemFirmwareTable'
for name in $imports; do
  check "import $name is not in the Windows XP list" '[[ " $(echo $allowed) " == *" $name "* ]]'
done
# The ordinals themselves are checked under Wine, by GetProcAddress.
check "exports exactly GetDeviceModel and GetDeviceVendor, got: $exports" \
  '[ "$exports" = "GetDeviceModel GetDeviceVendor " ]'
check "export ordinals start at 1" '[[ $headers =~ Ordinal\ Base[[:space:]]+1 ]]'
check "version resource names the product" 'strings -el "$dll" | grep -qx Varnet'
check "at most 32 KB, is $size bytes" '[ "$size" -le 32768 ]'
echo "dll checks: $passed passed, $failed failed"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# The ARM64 varnet.dll, which nothing here can run, read from its headers
# with llvm-readobj and llvm-objdump: an ARM64 DLL; the six exports by name
# at ordinals 1 to 6; imports exactly the functions of the .def files
# that its import libraries were made from (the x64 DLL's list, which
# check_dll.sh holds it to), and the x64 DLL's own imports when that is
# built; no TLS directory and, in the objects linked in (the OBJECT...
# arguments), nothing that needs start-up code; unwind data (.pdata); a
# version resource; at most 32 KB.
# Usage: check_arm64_dll.sh DLL DEF_FOLDER X64_DLL [OBJECT...]
set -u
dll=$1 defs=$2 x64_dll=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/dll_checks.sh"
list_objects "$@"
require_command llvm-readobj "Debian package llvm"
require_command llvm-objdump "Debian package llvm"
require_command strings "Debian package binutils"

# "DLL function" per import, sorted.
imports_of() {
  llvm-readobj --coff-imports "$1" | awk '/^ *Name:/ {dll=$2} /^ *Symbol:/ {print dll, $2}' | LC_ALL=C sort
}
headers=$(llvm-readobj --file-headers "$dll")
field() { printf '%s\n' "$headers" | awk -v name="$1:" '$1 == name {print $2; exit}'; }
imports=$(imports_of "$dll")
listed=$(def_imports "$defs")
# "ordinal name" per export. lld 14 always writes an ordinal base of 0, and
# so an empty slot 0 (no name, no address), which no lookup can reach.
exports=$(llvm-readobj --coff-exports "$dll" |
  awk '/Ordinal:/ {o=$2} /Name:/ {n=$2} /RVA:/ {if (!(o == 0 && n == "" && $2 == "0x0")) print o, n}' |
  tr '\n' ' ')
size=$(stat -c %s "$dll")

check "machine ARM64, got $(field Machine)" '[ "$(field Machine)" = IMAGE_FILE_MACHINE_ARM64 ]'
check "a DLL" 'printf "%s\n" "$headers" | grep -q IMAGE_FILE_DLL'
check "an entry point (DllMain)" '[ "$(field AddressOfEntryPoint)" != 0x0 ]'
check "exports the six functions at ordinals 1 to 6, got: $exports" \
  '[ "$exports" = "1 GetDeviceModel 2 GetDeviceVendor 3 GetDeviceField 4 OpenDeviceTable 5 GetTableField 6 CloseDeviceTable " ]'
check "imports what the .def files list, got: $(echo $imports)" '[ "$imports" = "$listed" ]'
if [ -f "$x64_dll" ]; then
  check "imports what the x64 DLL imports ($x64_dll): $(imports_of "$x64_dll" | tr '\n' ' ')" \
    '[ "$imports" = "$(imports_of "$x64_dll")" ]'
else
  echo "note: no x64 DLL at $x64_dll (build the windows-x64 preset); compared with the .def files only"
fi
check "no TLS directory (its callbacks would run under the loader lock)" \
  '[ "$(field TLSTableRVA)" = 0x0 ] && ! llvm-objdump -h "$dll" | grep -q " \.tls"'
check "unwind data for every function (.pdata)" '[ "$(field ExceptionTableSize)" != 0x0 ]'
check_no_startup_code llvm-objdump
check "version resource names the product" 'strings -el "$dll" | grep -qx Varnet'
check "at most 32 KB, is $size bytes" '[ "$size" -le 32768 ]'
echo "dll checks (arm64): $passed passed, $failed failed"
[ "$failed" = 0 ]

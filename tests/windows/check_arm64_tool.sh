#!/usr/bin/env bash
# The ARM64 varnet-query.exe, read from its headers with llvm-readobj and
# llvm-objdump: an ARM64 console program; imports exactly the functions of
# the .def files that its import libraries were made from, none of UCRT,
# and, when the x64 tool is built, none that the x64 tool does not import;
# in the objects linked in (the OBJECT... arguments), nothing that needs
# start-up code, which its own start-up does not run.
# Usage: check_arm64_tool.sh EXE DEF_FOLDER X64_EXE [OBJECT...]
set -u
exe=$1 defs=$2 x64_exe=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/dll_checks.sh"
list_objects "$@"
require_command llvm-readobj "Debian package llvm"
require_command llvm-objdump "Debian package llvm"

# "DLL function" per import, sorted.
imports_of() {
  llvm-readobj --coff-imports "$1" | awk '/^ *Name:/ {dll=$2} /^ *Symbol:/ {print dll, $2}' | LC_ALL=C sort
}
headers=$(llvm-readobj --file-headers "$exe")
field() { printf '%s\n' "$headers" | awk -v name="$1:" '$1 == name {print $2; exit}'; }
imports=$(imports_of "$exe")
listed=$(def_imports "$defs")

check "machine ARM64, got $(field Machine)" '[ "$(field Machine)" = IMAGE_FILE_MACHINE_ARM64 ]'
check "a console program, got $(field Subsystem)" '[ "$(field Subsystem)" = IMAGE_SUBSYSTEM_WINDOWS_CUI ]'
check "imports what the .def files list, got: $(echo $imports)" '[ "$imports" = "$listed" ]'
check "imports nothing of UCRT" '! printf "%s\n" "$imports" | grep -qi "^\(ucrtbase\|api-ms-win-crt\)"'
if [ -f "$x64_exe" ]; then
  extra=$(LC_ALL=C comm -23 <(printf '%s\n' "$imports") <(imports_of "$x64_exe"))
  check "imports only what the x64 tool imports ($x64_exe), also: $(echo $extra)" '[ -z "$extra" ]'
else
  echo "note: no x64 tool at $x64_exe (build the windows-x64 preset); compared with the .def files only"
fi
check_no_startup_code llvm-objdump
echo "tool checks (arm64): $passed passed, $failed failed"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# examples/csharp built with mcs and run with mono on libvarnet.so, with
# firmware tables served in a private mount namespace (as root): the library
# beside the program and through the system's search, by its soname; a few
# fields, the field names and hardware IDs as varnet-query gives them, the
# nearest name of an unknown one; the decoder on a table of byte sequences;
# FromTable on every corpus table and tree.
# Usage: csharp_test.sh LIBRARY SAMPLE.rsmb BUILD_DIR VARNET_QUERY
set -u
library=$1 sample=$2 tool=$4
. "$(dirname "$0")/common.sh"

require_command mcs "Debian package mono-mcs"
require_command mono "Debian package mono-runtime"
require_command cc "Debian package gcc"
require_firmware_namespace

work=$(mktemp -d /tmp/varnet-csharp-XXXXXX)
trap 'rm -rf "$work"' EXIT
write_wide_table "$work/wide.rsmb"
source=$examples/csharp
mkdir "$work/bare" "$work/beside" "$work/lib"
mcs -nologo -warn:4 -warnaserror+ -out:"$work/bare/VarnetExample.exe" \
  "$source/Varnet.cs" "$source/Program.cs" || { echo "FAILED: mcs"; exit 1; }
for check in DecodeCheck FieldCheck TableCheck; do
  mcs -nologo -warn:4 -warnaserror+ -out:"$work/$check.exe" \
    -r:System.Core "$(dirname "$0")/$check.cs" "$source/Varnet.cs" || { echo "FAILED: mcs"; exit 1; }
done
cp "$source/VarnetExample.exe.config" "$work/FieldCheck.exe.config"
cp "$source/VarnetExample.exe.config" "$work/TableCheck.exe.config"
cp "$source/VarnetExample.exe.config" "$work/bare/"
cp "$work/bare"/* "$work/beside/"
# Only the soname, as a host's system has it.
cp "$library" "$work/beside/libvarnet.so.1"
cp "$library" "$work/lib/libvarnet.so.1"
# Mono writes the console in the locale's encoding.
export LC_ALL=C.UTF-8

expect_answers "libvarnet.so.1 beside the program" "$sample_vendor" "$sample_model" \
  serve_table "$sample" mono "$work/beside/VarnetExample.exe"
expect_answers "libvarnet.so.1 through the system's search, text beyond U+FFFF" \
  "$wide_vendor" "$wide_model" \
  serve_table "$work/wide.rsmb" env LD_LIBRARY_PATH="$work/lib" mono "$work/bare/VarnetExample.exe"
# A libvarnet in the loader's cache (a .deb test of another build, run
# meanwhile) is found before the folder is searched at all.
if /sbin/ldconfig -p | grep -q 'libvarnet\.so'; then
  echo "skipped: no library: the loader's cache holds a libvarnet"
else
  expect_failure "no library: exit 1, naming the file and the folder" \
    "cannot load Varnet: looked for libvarnet.so (or the file a dllmap in the program's .config names) beside the program in $work/bare/" \
    mono "$work/bare/VarnetExample.exe"
fi
"$tool" --list-fields >"$work/names"
for i in $(seq 0 14); do "$tool" --table "$sample" --field "hardwareId$i"; done >"$work/ids"
expect_output "Field, FieldNames and HardwareIds as varnet-query gives them; unknown names throw, naming the nearest" "" \
  serve_table "$sample" env LD_LIBRARY_PATH="$work/lib" mono "$work/FieldCheck.exe" "$sample_model" \
  "$work/names" "$work/ids"
# FromTable: every corpus table and tree decoded from its bytes, Fields()
# as varnet-query --table gives them in JSON (numbers as their digits, no
# UUID as ""), Vendor() and Model() with the defaults, HardwareIds().
corpus=$examples/../../shared/corpus trees=$examples/../../shared/devicetree/corpus
tables=("$corpus"/*.rsmb "$trees"/*.dtb)
[ -f "${tables[0]}" ] && [ -f "${tables[-1]}" ] || skip_or_fail "no corpus tables in $corpus or trees in $trees"
field_options=()
while read -r name; do field_options+=(--field "$name"); done <"$work/names"
table_options=()
for table in "${tables[@]}"; do table_options+=(--table "$table"); done
"$tool" --json "${table_options[@]}" "${field_options[@]}" >"$work/tables.json" 2>/dev/null
if LD_LIBRARY_PATH="$work/lib" mono "$work/TableCheck.exe" "${tables[@]}" >"$work/tables.tsv" 2>"$work/table-errors"; then
  pass "FromTable: ArgumentException for what is no table, ObjectDisposedException once disposed"
else
  fail "FromTable: ArgumentException for what is no table, ObjectDisposedException once disposed"
  cat "$work/table-errors"
fi
expect_output "FromTable: Fields() of ${#tables[@]} corpus tables and trees as varnet-query --json gives them" \
  "ok ${#tables[@]}" python3 -c '
import json, sys
got = {}
for line in open(sys.argv[2], encoding="utf-8"):
    path, name, text = line.rstrip("\n").split("\t")
    got.setdefault(path, {})[name] = bytes.fromhex(text).decode("utf-8")
bad = []
for want in json.load(open(sys.argv[1], encoding="utf-8")):
    path = want.pop("table")
    want = {k: "" if v is None else str(v) if isinstance(v, int) else v for k, v in want.items()}
    want["Vendor()"] = want["biosVendor"] or "UNKNOWN"
    want["Model()"] = want["systemProductName"] or "PC"
    want["HardwareIds()"] = ",".join(want["hardwareId%d" % i] for i in range(15))
    have = got.pop(path, {})
    if have != want:
        bad.append((path, {k: (have.get(k), want.get(k)) for k in set(have) | set(want) if have.get(k) != want.get(k)}))
print(ascii(bad[:3] + list(got)[:3]) if bad or got else "ok %d" % len(sys.argv[3:]))
' "$work/tables.json" "$work/tables.tsv" "${tables[@]}"
write_old_library "$work/old-1.1" 1.1
expect_output "a library older than 1.4.0: FromTable says what it lacks" "" \
  env LD_LIBRARY_PATH="$work/old-1.1" mono "$work/TableCheck.exe" --older "$sample"
expect_output "a library older than 1.2.0: Field says the name is a newer one's" "" \
  env LD_LIBRARY_PATH="$work/old-1.1" mono "$work/FieldCheck.exe" --older
write_old_library "$work/old"
expect_failure "a library older than 1.1.0: Field says what it lacks" \
  "EntryPointNotFoundException: the Varnet library loaded lacks a function: GetDeviceField needs Varnet 1.1.0 or later" \
  env LD_LIBRARY_PATH="$work/old" mono "$work/FieldCheck.exe" "$sample_model"
if mono "$work/DecodeCheck.exe"; then
  pass "Decode: each byte sequence"
else
  fail "Decode: each byte sequence"
fi
finish

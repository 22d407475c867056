#!/usr/bin/env bash
# examples/python/varnet.py on libvarnet.so, with firmware tables served in a
# private mount namespace (as root): the script and the module, the library
# found beside the module, in the install the module lies in, through the
# system's search, the environment and an explicit path; its field names,
# hardware IDs and identity lines as varnet-query gives them, and the
# nearest name in a KeyError; from_table() on every corpus table and tree.
# Usage: python_test.sh LIBRARY SAMPLE.rsmb BUILD_DIR VARNET_QUERY
set -u
library=$1 sample=$2 build=$3 tool=$4
. "$(dirname "$0")/common.sh"

require_command python3 "Debian package python3"
require_command cc "Debian package gcc"
require_firmware_namespace

work=$(mktemp -d /tmp/varnet-python-XXXXXX)
trap 'rm -rf "$work"' EXIT
write_wide_table "$work/wide.rsmb"
# Only the soname: a host's system has no development link.
mkdir "$work/lib"
cp "$library" "$work/lib/libvarnet.so.1"
script=$examples/python/varnet.py
export PYTHONIOENCODING=utf-8 PYTHONDONTWRITEBYTECODE=1

# The script's first two lines: the answers (its identity lines follow).
answers_of() { "$@" 2>&1 | head -n 2; }
expect_answers "script, libvarnet.so.1 through the system's search" \
  "$sample_vendor" "$sample_model" \
  answers_of serve_table "$sample" env LD_LIBRARY_PATH="$work/lib" python3 "$script"
expect_answers "script, VARNET_LIBRARY, text beyond U+FFFF" "$wide_vendor" "$wide_model" \
  answers_of serve_table "$work/wide.rsmb" env VARNET_LIBRARY="$library" python3 "$script"
# After the answers, each identity field (those after "source") as the tool
# decodes it from the same table; an empty one as "NAME:".
identity_lines=$("$tool" --list-fields | sed '1,/^source$/d' | while read -r name; do
  value=$("$tool" --table "$sample" --field "$name")
  printf '%s:%s\n' "$name" "${value:+ $value}"
done)
expect_output "script: the answers, then the identity fields as varnet-query gives them" \
  "$(printf 'vendor: %s\nmodel: %s\n%s' "$sample_vendor" "$sample_model" "$identity_lines")" \
  serve_table "$sample" env VARNET_LIBRARY="$library" python3 "$script"
# The binding's own list of names is the library's, and its version the project's.
expect_output "module: field_names() is varnet-query --list-fields, __version__ the project's" \
  "$("$tool" --list-fields)
$(project_version)" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
print("\n".join(varnet.field_names()))
print(varnet.__version__)' "$(dirname "$script")"
# The packages' readmes, which users read for the names, name every one
# (the hardware IDs as `hardwareId0` … `hardwareId14`).
expect_output "the wheel's and the NuGet package's readmes name every field" "ok" python3 -c '
import re, sys
sys.path.insert(0, sys.argv[1])
import varnet
names = [n for n in varnet.field_names() if not re.fullmatch(r"hardwareId([1-9]|1[0-3])", n)]
bad = ["%s lacks %s" % (readme, n) for readme in sys.argv[2:] for n in names
       if "`%s`" % n not in open(readme, encoding="utf-8").read()]
print("; ".join(bad) or "ok")
' "$(dirname "$script")" "$examples/python/wheel/README.md" "$examples/csharp/nuget/README.md"
expect_output "module: hardware_ids() is hardwareId0 to 14 as varnet-query gives them" \
  "$(for i in $(seq 0 14); do "$tool" --table "$sample" --field "hardwareId$i"; done)" \
  serve_table "$sample" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
print("\n".join(varnet.hardware_ids(sys.argv[2])))' "$(dirname "$script")" "$library"
# KeyError names the nearest name: the same but for case first, else one
# that holds it, else the closest spelling, else none; a huge name costs no search and is cut short;
# a name that no UTF-8 can hold is unknown too.
expect_output "module: KeyError names the nearest name" "ok" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
cases = [
    ("systemmanufacturer", "did you mean %r?" % "systemManufacturer"),
    ("HARDWAREID3", "did you mean %r?" % "hardwareId3"),
    ("family", "did you mean %r?" % "systemFamily"),
    ("model", "did you mean %r?" % "computerModel"),
    ("chasisType", "did you mean %r?" % "chassisType"),
    ("source\0x", "did you mean %r?" % "source"),
    ("xyzzy", "field_names() lists them"),
    ("\udc80", "field_names() lists them"),
    ("systemManufacturer" * 100000, "field_names() lists them"),
]
bad = []
for name, want in cases:
    try:
        varnet.field(name, sys.argv[2])
        bad.append((name[:30], "no KeyError"))
    except KeyError as error:
        message = error.args[0]
        if want not in message or len(message) > 160:
            bad.append((name[:30], message[:200]))
print(ascii(bad) if bad else "ok")
' "$(dirname "$script")" "$library"
# The module's answers are str, whatever stdout's encoding: ascii() shows them.
expect_answers "module, explicit path: str answers" "'Kestrel Firmware'" "'Kestrel K14 Caf\\xe9'" \
  serve_table "$sample" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
print("vendor: %s\nmodel: %s" % (ascii(varnet.vendor(sys.argv[2])), ascii(varnet.model(sys.argv[2]))))
' "$(dirname "$script")" "$library"
# field: a text, a number, the source and the maker a person names as str;
# KeyError for a name the
# library does not know (a NUL does not shorten a name into a known one);
# TypeError for a name that is no str.
expect_output "module: field(), KeyError and TypeError" \
  "'Kestrel K14 Caf\\xe9' '10' 'table' 'Kestrel Werkst\\xe4tten' KeyError KeyError TypeError TypeError" \
  serve_table "$sample" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
got = [ascii(varnet.field(name, sys.argv[2])) for name in ("systemProductName", "chassisType", "source", "computerMaker")]
for name in ("SystemProductName", "source\0x", None, b"source"):
    try:
        got.append(ascii(varnet.field(name, sys.argv[2])))
    except (KeyError, TypeError) as error:
        got.append(type(error).__name__)
print(" ".join(got))
' "$(dirname "$script")" "$library"
# Found with PYTHONPATH alone, before the system's search (which offers
# files that load as no library): beside the module, as a wheel lays it out,
# and in an install, as an unpacked archive holds it.
mkdir "$work/beside" "$work/decoy"
cp "$script" "$work/beside/"
cp "$library" "$work/beside/libvarnet.so.1"
cmake --install "$build" --prefix "$work/install" >/dev/null
: >"$work/decoy/libvarnet.so.1"
: >"$work/decoy/libvarnet.so"
for folder in "$work/beside" "$work/install/share/varnet/bindings"; do
  expect_output "PYTHONPATH alone, the library in ${folder#"$work/"}" \
    "vendor: $sample_vendor model: $sample_model" \
    serve_table "$sample" env PYTHONPATH="$folder" LD_LIBRARY_PATH="$work/decoy" python3 -c '
import varnet
print("vendor: %s model: %s" % (varnet.vendor(), varnet.model()))'
done
# decode on what the library sends and on what it never should.
expect_output "decode: each byte sequence" "ok" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
cases = [
    (b"Caf\xc3\xa9 \xe2\x98\x95", "Caf\u00e9 \u2615"),
    (b"\xed\xa0\xbd\xed\xb8\x80", "\U0001F600"),  # surrogate halves joined
    (b"\xf0\x9f\x98\x80", "\U0001F600"),
    (b"A\xed\xa0\xbd", "A\ufffd"),  # a half alone
    (b"\x80A\xc3", "\ufffdA\ufffd"),  # a stray continuation, a cut sequence
]
bad = [(raw, varnet.decode(raw)) for raw, want in cases if varnet.decode(raw) != want]
print(ascii(bad) if bad else "ok")
' "$(dirname "$script")"
# from_table: every corpus table and tree decoded from its bytes, fields()
# as varnet-query --table gives them in JSON (numbers as their digits, no
# UUID as ""), vendor() and model() with the defaults, hardware_ids().
corpus=$examples/../../shared/corpus trees=$examples/../../shared/devicetree/corpus
tables=("$corpus"/*.rsmb "$trees"/*.dtb)
[ -f "${tables[0]}" ] && [ -f "${tables[-1]}" ] || skip_or_fail "no corpus tables in $corpus or trees in $trees"
mapfile -t names < <("$tool" --list-fields)
field_options=()
for name in "${names[@]}"; do field_options+=(--field "$name"); done
table_options=()
for table in "${tables[@]}"; do table_options+=(--table "$table"); done
"$tool" --json "${table_options[@]}" "${field_options[@]}" >"$work/tables.json" 2>/dev/null
expect_output "from_table: fields() of ${#tables[@]} corpus tables and trees as varnet-query --json gives them" \
  "ok ${#tables[@]}" python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import varnet
bad, seen = [], 0
for want in json.load(open(sys.argv[3], encoding="utf-8")):
    path = want.pop("table")
    want = {k: "" if v is None else str(v) if isinstance(v, int) else v for k, v in want.items()}
    with varnet.from_table(open(path, "rb").read(), sys.argv[2]) as table:
        got = table.fields()
        ids = table.hardware_ids()
        answers = (table.vendor(), table.model())
    seen += 1
    if got != want:
        bad.append((path, {k: (got.get(k), want.get(k)) for k in set(got) | set(want) if got.get(k) != want.get(k)}))
    elif ids != [want["hardwareId%d" % i] for i in range(15)]:
        bad.append((path, "hardware_ids()", ids))
    elif answers != (want["biosVendor"] or "UNKNOWN", want["systemProductName"] or "PC"):
        bad.append((path, "vendor() and model()", answers))
print(ascii(bad[:3]) if bad else "ok %d" % seen)
' "$(dirname "$script")" "$library" "$work/tables.json"
# What is no table, a closed table, a name that is no str or unknown.
expect_output "from_table: ValueError, TypeError, KeyError, a closed table" \
  "ValueError ValueError ValueError TypeError TypeError TypeError KeyError TypeError ValueError Kestrel" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
sample = open(sys.argv[3], "rb").read()
got = []
for data in (b"", sample[:7], sample[:-1], "a str", 7):  # short, cut, overlong header; no bytes
    try:
        varnet.from_table(data, sys.argv[2])
        got.append("opened")
    except (ValueError, TypeError) as error:
        got.append(type(error).__name__)
table = varnet.from_table(bytearray(sample), sys.argv[2])
for name in (None, "SystemProductName", b"source"):
    try:
        table.field(name)
    except (KeyError, TypeError) as error:
        got.append(type(error).__name__)
table.close()
try:
    table.field("source")
except ValueError:
    got.append("ValueError")
table.close()  # again: nothing
got.append(varnet.from_table(memoryview(sample), sys.argv[2]).field("biosVendor").split()[0])
print(" ".join(got))
' "$(dirname "$script")" "$library" "$sample"
write_old_library "$work/old"
expect_failure "a library older than 1.1.0: field() says so" "older than 1.1.0" \
  env VARNET_LIBRARY="$work/old/libvarnet.so.1" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
try:
    varnet.field("source")
except OSError as error:
    sys.exit(str(error))' "$(dirname "$script")"
expect_output "a library older than 1.1.0: the script prints the two answers alone" \
  "$(printf 'vendor: \nmodel: ')" env VARNET_LIBRARY="$work/old/libvarnet.so.1" python3 "$script"
write_old_library "$work/old-1.1" 1.1
expect_failure "a library older than 1.4.0: from_table() says so" "older than 1.4.0" \
  env VARNET_LIBRARY="$work/old-1.1/libvarnet.so.1" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
try:
    varnet.from_table(open(sys.argv[2], "rb").read())
except OSError as error:
    sys.exit(str(error))' "$(dirname "$script")" "$sample"
expect_output "a library older than 1.2.0: KeyError says the field is a newer one's" \
  "\"'computerMaker' is a field of a newer Varnet than the library loaded\"" \
  env VARNET_LIBRARY="$work/old-1.1/libvarnet.so.1" python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import varnet
try:
    varnet.field("computerMaker")
except KeyError as error:
    print(error)' "$(dirname "$script")"
expect_failure "a library that is not there is named, exit 1" "$work/missing.so" \
  env VARNET_LIBRARY="$work/missing.so" python3 "$script"
finish

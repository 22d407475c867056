#!/usr/bin/env bash
# The varnet npm package (examples/node) on this build's addon and library,
# laid out as the package holds them for linux-x64: its names, its types
# and every answer against varnet-query: for each corpus table and device
# tree through fromTable, and for each corpus table served in a private
# mount namespace, as root and (from the id files made from it) as an
# ordinary user; its errors, the nearest name, its text decoding, and the
# CommonJS and ESM entry points.
# Usage: node_test.sh ADDON LIBRARY VARNET_QUERY CORPUS TREES
set -u
addon=$1 library=$2 tool=$3 corpus=$4 trees=$5
. "$(dirname "$0")/common.sh"
here=$(cd "$(dirname "$0")" && pwd)

require_command node "Debian package nodejs"
require_command setpriv "Debian package util-linux"
require_firmware_namespace
[ -d "$corpus" ] || skip_or_fail "no corpus of tables at $corpus"

# World-readable: the ordinary user runs everything from here.
work=$(mktemp -d /tmp/varnet-node-XXXXXX)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
package=$work/varnet
mkdir -p "$package/prebuilds/linux-x64"
cp "$examples"/node/{index.js,index.mjs,index.d.ts,index.d.mts,package.json} "$package/"
cp "$addon" "$package/prebuilds/linux-x64/varnet.node"
cp -L "$library" "$package/prebuilds/linux-x64/libvarnet.so.1"
cp "$tool" "$here/node_compare.js" "$work/"
cp -L "$library" "$work/libvarnet.so.1"  # the tool loads it from beside itself
tool=$work/varnet-query compare=$work/node_compare.js
chmod -R a+rX "$work"
mapfile -t names < <("$tool" --list-fields)
field_options=()
for name in "${names[@]}"; do field_options+=(--field "$name"); done

expect_output "fieldNames is varnet-query --list-fields" "$("$tool" --list-fields)" \
  node -e 'console.log(require(process.argv[1]).fieldNames.join("\n"))' "$package"
expect_output "index.d.ts: FieldName is the union of fieldNames" "ok" node -e '
const fs = require("fs");
const union = fs.readFileSync(process.argv[1] + "/index.d.ts", "utf8").match(/type FieldName =([^;]*);/)[1];
const names = [...union.matchAll(/\x27([A-Za-z0-9]+)\x27/g)].map((m) => m[1]);
console.log(names.join() === require(process.argv[1]).fieldNames.join() ? "ok" : names.join())' "$package"
# The package's readme, which users read for the names, names every one (the
# hardware IDs as `hardwareId0` … `hardwareId14`).
expect_output "the package's readme names every field" "ok" node -e '
const text = require("fs").readFileSync(process.argv[2], "utf8");
const missing = require(process.argv[1]).fieldNames.filter((n) => !/^hardwareId([1-9]|1[0-3])$/.test(n) && !text.includes("`" + n + "`"));
console.log(missing.join() || "ok")' "$package" "$examples/node/README.md"
expect_output "package.json: the project's version" "$(project_version)" \
  node -p 'require(process.argv[1] + "/package.json").version' "$package"

# fromTable: each table and tree of the corpora, every field as varnet-query
# --table decodes it, in one process.
cases=()
for file in "$corpus"/*.rsmb "$trees"/*.dtb; do
  [ -f "$file" ] || continue
  answers=$work/$(basename "$file").table
  "$tool" --table "$file" "${field_options[@]}" --json >"$answers" 2>/dev/null
  cases+=(table "$file" "$answers")
done
expect_output "fromTable: $((${#cases[@]} / 3)) corpus tables and trees, every field as varnet-query --table" "ok" \
  node "$compare" "$package" - "${cases[@]}"

# The machine's answers, with each corpus table served as root, then as an
# ordinary user, who reads the id files made from it (as the kernel would
# make them; the table itself root's alone). varnet-query through the
# library is the reference in the same namespace, as the same user.
mkdir -m 1777 "$work/answers"
cat >"$work/served.sh" <<'SCRIPT'
# served.sh root|user|as-user TOOL ANSWERS COMPARE PACKAGE, in the namespace
mode=$1 tool=$2 answers=$3 compare=$4 package=$5
if [ "$mode" = user ]; then
  chmod 0400 /sys/firmware/dmi/tables/*
  mount -t tmpfs -o mode=755 none /sys/class
  "$tool" --table /sys/firmware/dmi/tables --write-id-files /sys/class/dmi/id >/dev/null 2>&1 ||
    { echo "varnet-query could not write the id files"; exit 1; }
  exec setpriv --reuid=65534 --regid=65534 --clear-groups bash "$0" as-user "$tool" "$answers" "$compare" "$package"
fi
"$tool" >"$answers" 2>/dev/null
if [ "$mode" = root ]; then
  "$tool" $("$tool" --list-fields | sed 's/^/--field /') --json >>"$answers" 2>/dev/null
else  # the tool gives no JSON when a field has no answer: each on its own
  for name in $("$tool" --list-fields); do
    if text=$("$tool" --field "$name" 2>/dev/null); then
      printf '\t%s\t%s\n' "$name" "$text"
    else
      printf '\t%s\n' "$name"
    fi >>"$answers"
  done
fi
exec node "$compare" "$package" - machine "$answers"
SCRIPT
count=0 root_bad="" user_bad=""
for table in "$corpus"/*.rsmb; do
  count=$((count + 1))
  for mode in root user; do
    got=$(serve_table "$table" bash "$work/served.sh" "$mode" "$tool" \
      "$work/answers/$(basename "$table").$mode" "$compare" "$package" 2>&1)
    [ "$got" = ok ] || eval "${mode}_bad+=\"\$table: \$got\"\$'\\n'"
  done
done
expect_output "served as root: $count corpus tables, the answers and every field as varnet-query's" "" \
  printf '%s' "$root_bad"
expect_output "as an ordinary user: the id files of $count corpus tables, as varnet-query's" "" \
  printf '%s' "$user_bad"

# field(): a TypeError for a name that is no string; a RangeError with its
# code and the nearest name for an unknown one: the same but for case first,
# else one that holds it, else the closest spelling, else none; a huge name
# costs no search and is cut short in the message.
expect_output "field(): TypeError and RangeError, with the code and the nearest name" "ok" node -e '
const varnet = require(process.argv[1]);
const cases = [
  [5, TypeError, "ERR_INVALID_ARG_TYPE"], [null, TypeError, "ERR_INVALID_ARG_TYPE"],
  [undefined, TypeError, "ERR_INVALID_ARG_TYPE"], [new String("source"), TypeError, "ERR_INVALID_ARG_TYPE"],
  ["systemmanufacturer", RangeError, "ERR_VARNET_UNKNOWN_FIELD", "systemManufacturer"],
  ["HARDWAREID3", RangeError, "ERR_VARNET_UNKNOWN_FIELD", "hardwareId3"],
  ["family", RangeError, "ERR_VARNET_UNKNOWN_FIELD", "systemFamily"],
  ["model", RangeError, "ERR_VARNET_UNKNOWN_FIELD", "computerModel"],
  ["chasisType", RangeError, "ERR_VARNET_UNKNOWN_FIELD", "chassisType"],
  ["source\0x", RangeError, "ERR_VARNET_UNKNOWN_FIELD", "source"],
  ["xyzzy", RangeError, "ERR_VARNET_UNKNOWN_FIELD", undefined],
  ["\udc80", RangeError, "ERR_VARNET_UNKNOWN_FIELD", undefined],
  ["", RangeError, "ERR_VARNET_UNKNOWN_FIELD", undefined],
  ["systemManufacturer".repeat(100000), RangeError, "ERR_VARNET_UNKNOWN_FIELD", undefined],
];
const table = varnet.fromTable(require("fs").readFileSync(process.argv[2]));
const bad = [];
for (const [name, Type, code, nearest] of cases) {
  for (const [what, reader] of [["machine", varnet], ["table", table]]) {
    try {
      reader.field(name);
      bad.push(`${what} ${String(name).slice(0, 20)}: no error`);
    } catch (error) {
      const said = nearest === undefined ? !/did you mean/.test(error.message) : error.message.includes(`did you mean "${nearest}"?`);
      if (!(error instanceof Type) || error.code !== code || error.nearest !== nearest || !said || error.message.length > 160)
        bad.push(`${what} ${String(name).slice(0, 20)}: ${error.name} ${error.code} ${error.nearest} ${error.message.slice(0, 200)}`);
    }
  }
}
console.log(bad.join("\n") || "ok")' "$package" "$examples/kestrel-k14.rsmb"

# The nearest name is the Python binding's, on every name one edit away from
# a field's (a letter dropped, changed or doubled), cut short, reversed and
# in the other case.
python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import varnet
names, cases = varnet.field_names(), set()
for n in names:
    cases.update([n.lower(), n.upper(), n[2:9], n[:3], n[::-1], n[:-1] + "s"])
    for i in range(len(n)):
        cases.update([n[:i] + n[i + 1:], n[:i] + "x" + n[i + 1:], n[:i] + n[i] + n[i:]])
cases.difference_update(names)
print(json.dumps({c: varnet._nearest_field_name(c) for c in sorted(cases)}))' "$examples/python" >"$work/nearest.json"
expect_output "the nearest name: the Python binding's, on $(node -p 'Object.keys(require(process.argv[1])).length' "$work/nearest.json") misspellings" "ok" node -e '
const varnet = require(process.argv[1]), want = require(process.argv[2]), bad = [];
for (const [name, nearest] of Object.entries(want)) {
  try { varnet.field(name); bad.push(`${name}: no error`); }
  catch (error) { if ((error.nearest ?? null) !== nearest) bad.push(`${name}: ${error.nearest}, Python ${nearest}`); }
}
console.log(bad.slice(0, 20).join("\n") || "ok")' "$package" "$work/nearest.json"

# Text beyond U+FFFF, which the library sends as one 3-byte sequence per
# surrogate half, comes out whole: from a served table and from the bytes.
write_wide_table "$work/wide.rsmb"
wide_js='const v = require(process.argv[1]); const t = v.fromTable(require("fs").readFileSync(process.argv[2]));
console.log(JSON.stringify([v.vendor(), v.model(), t.vendor(), t.model(), t.field("systemProductName")]))'
wide_want=$(node -p 'const [a, b] = process.argv.slice(1); JSON.stringify([a, b, a, b, b])' "$wide_vendor" "$wide_model")
expect_output "text beyond U+FFFF, whole: the machine's and a table's" "$wide_want" \
  serve_table "$work/wide.rsmb" node -e "$wide_js" "$package" "$work/wide.rsmb"
# The addon's decoder on what the library sends and on what it never
# should: each ill-formed sequence one U+FFFD, a half alone too.
cat >"$work/decode.c" <<'C'
#include <stdio.h>
#include <string.h>
#include "text_decoding.h"
static const struct { const char *bytes; const unsigned short units[8]; } cases[] = {
  {"Caf\xc3\xa9 \xe2\x98\x95", {'C', 'a', 'f', 0xe9, ' ', 0x2615}},
  {"\xed\xa0\xbd\xed\xb8\x80", {0xd83d, 0xde00}},   /* the halves joined */
  {"\xf0\x9f\x98\x80", {0xd83d, 0xde00}},             /* the 4-byte form */
  {"A\xed\xa0\xbd", {'A', 0xfffd}},                    /* a high half alone at the end */
  {"\xed\xa0\xbd" "B", {0xfffd, 'B'}},                    /* ... before other text */
  {"\xed\xb8\x80\xed\xa0\xbd", {0xfffd, 0xfffd}},    /* a low half first */
  {"\x80" "A\xc3", {0xfffd, 'A', 0xfffd}},                 /* a stray continuation, a cut sequence */
  {"\xe2\x98" "A\xc0\xaf\xf5", {0xfffd, 'A', 0xfffd, 0xfffd, 0xfffd}},
  {"\xf4\x90\x80\x80", {0xfffd, 0xfffd, 0xfffd, 0xfffd}}, /* beyond U+10FFFF */
};
int main(void) {
  int bad = 0;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    uint16_t units[16];
    size_t length = strlen(cases[i].bytes), count = decode_text((const unsigned char *)cases[i].bytes, length, units), want = 0;
    while (want < 8 && cases[i].units[want]) want++;
    if (count != want || count > length || memcmp(units, cases[i].units, count * 2)) printf("case %zu: %zu units\n", i, count), bad = 1;
  }
  if (!bad) puts("ok");
  return bad;
}
C
if cc -std=c99 -Wall -Werror -I"$examples/node/src" -o "$work/decode" "$work/decode.c" "$examples/node/src/text_decoding.c"; then
  expect_output "the addon's decoder: each byte sequence" "ok" "$work/decode"
else
  fail "the addon's decoder builds"
fi

# fromTable: what it takes (a view into a larger buffer at its own offset
# included) and what it refuses; a table outlives its bytes and is freed by
# the collector.
expect_output "fromTable: Buffer, Uint8Array, ArrayBuffer, a view at an offset, a view of a SharedArrayBuffer; TypeErrors" "ok" node --expose-gc -e '
const fs = require("fs"), varnet = require(process.argv[1]);
const bytes = fs.readFileSync(process.argv[2]), bad = [];
const padded = Buffer.concat([Buffer.from("garbage!"), bytes]);
const shared = new Uint8Array(new SharedArrayBuffer(bytes.length));
shared.set(bytes);
const views = [bytes, new Uint8Array(bytes), new Uint8Array(bytes).buffer, padded.subarray(8), shared];
for (const view of views) {
  const model = varnet.fromTable(view).model();
  if (model !== "Kestrel K14 Café") bad.push(`${view.constructor.name}: ${model}`);
}
for (const [what, value, code] of [["a string", "abc", "ERR_INVALID_ARG_TYPE"], ["an array", [0, 3, 4], "ERR_INVALID_ARG_TYPE"],
    ["16-bit units", new Uint16Array(8), "ERR_INVALID_ARG_TYPE"], ["no bytes", Buffer.alloc(0), "ERR_VARNET_UNKNOWN_FORMAT"],
    ["text", Buffer.from(fs.readFileSync(process.argv[3])), "ERR_VARNET_UNKNOWN_FORMAT"],
    ["a header too long for its bytes", bytes.subarray(0, 20), "ERR_VARNET_UNKNOWN_FORMAT"]]) {
  try { varnet.fromTable(value); bad.push(`${what}: no error`); }
  catch (error) { if (!(error instanceof TypeError) || error.code !== code) bad.push(`${what}: ${error.code} ${error.message}`); }
}
const tables = [];
for (let i = 0; i < 2000; i++) tables.push(varnet.fromTable(Buffer.from(bytes)));
const kept = tables[1999];
tables.length = 0;
global.gc();
if (kept.field("systemFamily") !== "K-Series") bad.push("a kept table lost its answers");
console.log(bad.join("\n") || "ok")' "$package" "$examples/kestrel-k14.rsmb" "$examples/../README.md"

# The ESM entry point: the same module, named and default; and on a platform
# the package has no addon for, require names those it has.
mkdir -p "$work/app/node_modules"
ln -s "$package" "$work/app/node_modules/varnet"
expect_output "ESM: named and default exports, as CommonJS's" "ok" serve_table "$examples/kestrel-k14.rsmb" \
  env -C "$work/app" node --input-type=module -e '
import varnet, { vendor, model, field, fields, hardwareIds, fieldNames, fromTable } from "varnet";
import { createRequire } from "module";
const common = createRequire(import.meta.url)("varnet");
const same = varnet === common && vendor === common.vendor && fromTable === common.fromTable;
console.log(same && vendor() === "Kestrel Firmware" && model() === "Kestrel K14 Café" && field("source") === "table" &&
  hardwareIds().length === 15 && fieldNames.length > 50 && typeof fields === "function" ? "ok" : "not the same module")'
# The types, as TypeScript takes them from each entry point: field names
# are the union (a wrong one does not compile), a table has the same calls.
cat >"$work/app/commonjs.cts" <<'TS'
import varnet = require('varnet');
const maker: string = varnet.field('systemManufacturer') + varnet.fields().computerName;
varnet.fromTable(new Uint8Array(8)).hardwareIds().map((id: string) => id.length);
// @ts-expect-error: not a field name
varnet.field('systemmanufacturer');
TS
cat >"$work/app/module.mts" <<'TS'
import varnet, { field, fromTable, fieldNames, type FieldName, type UnknownFieldError } from 'varnet';
const name: FieldName = fieldNames[0];
const text: string = field(name) + varnet.model() + fromTable(new ArrayBuffer(8)).vendor();
const nearest: FieldName | undefined = (new RangeError('') as UnknownFieldError).nearest;
// @ts-expect-error: not a field name
field('nope');
TS
if command -v tsc >/dev/null; then
  expect_output "types: tsc --strict takes both entry points, and no name outside FieldName" "" \
    env -C "$work/app" tsc --noEmit --strict --module node16 --moduleResolution node16 commonjs.cts module.mts
else
  [ -z "${CI:-}" ] || fail "types: needs tsc (Debian package node-typescript)"
  echo "SKIPPED: types: needs tsc (Debian package node-typescript)"
fi
expect_failure "a platform without an addon: require names the ones there are" "linux-x64, linux-arm64" \
  node -e 'Object.defineProperty(process, "arch", { value: "riscv64" }); require(process.argv[1])' "$package"
finish

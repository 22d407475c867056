#!/usr/bin/env bash
# The hardware IDs of every corpus table, and of a few crafted ones at the
# edges of the rules, against fwupd's: `fwupdtool hwids`
# reads the table laid out as /sys/firmware/dmi/tables, and its first 15
# lines under "Hardware IDs" are IDs 0 to 14. varnet-query --hwids prints
# the same lines for the saved table, and the library answers each ID, or
# an empty text where none is available, for the same table served as this
# machine's.
# Usage: hwids_fwupd.sh VARNET_QUERY CORPUS_FOLDER; VARNET_RUN_PREFIX runs a
# tool built for another machine.
set -u
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
query=("${emulator[@]}" "$1") corpus=$2
# The library built beside the tool, not a libvarnet1 that a .deb test has
# put in the loader's cache meanwhile, which the system's search finds first.
export LD_LIBRARY_PATH="$(cd "$(dirname "$1")" && pwd)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/../lib/sysfs_tables.sh"
. "$here/../lib/structures.sh"
require_command fwupdtool "Debian package fwupd"
tables=("$corpus"/*.rsmb)
[ -f "${tables[0]}" ] || skip_or_fail "no corpus tables in $corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
# Usage: expect_same WANT GOT WHAT: the two files hold the same lines.
expect_same() {
  if cmp -s "$1" "$2"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name: $3 differ from fwupdtool hwids:"
    diff "$1" "$2"
    failed=$((failed + 1))
  fi
}
# Usage: crafted NAME MAKER CHASSIS BIOS_LENGTH [STRING...]: a table of the
# four structures, with the system maker, chassis type and BIOS structure's
# formatted length given, into $work/NAME.rsmb; STRINGs, when given, are the
# system structure's whole string set (naming strings 1 to 4) instead.
crafted() {
  local stream size name=$1 bios=$4 chassis=$3 system=("$2" Roadrunner SKU7 Family)
  [ $# -gt 4 ] && system=("${@:5}")
  stream=$(structure 0 "$bios" 4:1 5:2 0x14:1 0x15:0x20 -- Acme 1.0)$(
    structure 1 0x1B 4:1 5:2 0x19:3 0x1A:4 -- "${system[@]}")$(
    structure 2 0x08 4:1 5:2 -- Acme Board)$(structure 3 0x06 5:"$chassis")$(structure 127 4)
  size=$(printf '%b' "$stream" | wc -c)
  printf '%b' "$(printf '\\x%02x' 0 3 2 0 $((size & 255)) $((size >> 8)) 0 0)$stream" >"$work/$name.rsmb"
}
# Beyond the corpus: where each release byte ends, chassis types 00h and
# locked, and makers that trim to nothing or keep a tab or vertical tab.
crafted short-bios-16 Acme 0x0A 0x16
crafted short-bios-15 Acme 0x0A 0x15
crafted chassis-00 Acme 0x00 0x18
crafted chassis-locked Acme 0x97 0x18
crafted maker-zeros 000 0x0A 0x18
crafted maker-spaces "   " 0x0A 0x18
crafted maker-tabs $'\tAcme\t' 0x0A 0x18
crafted maker-vertical-tab $'Acme\v' 0x0A 0x18
# Malformed system string sets: empty (the two NULs alone), where fwupd
# reads string 1 as empty and the rest as missing; and one that starts with
# an extra NUL, an empty string 1 with each later one a place on.
crafted strings-empty - 0x0A 0x18 ''
crafted strings-extra-nul - 0x0A 0x18 '' Acme Roadrunner SKU7 Family
tables+=("$work"/*.rsmb)
for table in "${tables[@]}"; do
  name=$(basename "$table" .rsmb)
  rm -rf "$work/fw" && write_sysfs_tables "$table" "$work/fw/dmi/tables" || exit 1
  FWUPD_SYSFSFWDIR="$work/fw" fwupdtool hwids 2>/dev/null |
    sed -n '/^Hardware IDs$/,$p' | sed -n '3,17p' >"$work/want"
  if [ "$(wc -l <"$work/want")" != 15 ]; then
    echo "FAILED: $name: fwupdtool hwids gave no 15 IDs"
    failed=$((failed + 1))
    continue
  fi
  "${query[@]}" --table "$table" --hwids >"$work/got" 2>/dev/null
  expect_same "$work/want" "$work/got" "varnet-query --hwids lines"
  # Through the library, as a host asks: the same IDs, empty where none.
  sed -E 's/^\{([0-9a-f-]+)\}.*/\1/; s/^not available.*//; s/^no GUIDs in data$//' "$work/want" >"$work/ids"
  bash "$here/serve_table.sh" "$table" bash -c '
    for id in $(seq 0 14); do "$@" --field hardwareId$id 2>/dev/null || echo; done' \
    _ "${query[@]}" >"$work/answers"
  [ $? = 77 ] && exit 77
  expect_same "$work/ids" "$work/answers" "GetDeviceField's hardware IDs"
done
echo "hardware IDs against fwupd: $passed passed, $failed failed"
[ "$failed" = 0 ] && [ "$passed" -ge 78 ]

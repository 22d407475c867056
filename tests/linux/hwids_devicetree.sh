#!/usr/bin/env bash
# The hardware IDs of boards that a device tree describes, against fwupd's:
# `fwupdtool hwids` reads the blob as DIR/fdt (FWUPD_SYSFSFWDIR=DIR, no
# DIR/dmi). For every corpus tree and a few made here with dtc at the edges
# of its rules, varnet-query --table TREE.dtb --hwids prints its lines, and
# the library, with the tree served as the kernel shows it, answers each ID
# (empty where none) as root and as user 65534. Then a table and a tree
# together (the table's parts first), and property files that no blob can
# hold (no NUL, 1 MiB, empty, a folder), against fwupd on the tree that the
# library takes them for.
# Usage: hwids_devicetree.sh VARNET_QUERY TREE_CORPUS_FOLDER; VARNET_RUN_PREFIX
# runs a tool built for another machine.
set -u
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
query=("${emulator[@]}" "$1") corpus=$2
# The library built beside the tool, not one that a .deb test elsewhere may
# have installed on this machine meanwhile.
export LD_LIBRARY_PATH="$(cd "$(dirname "$1")" && pwd)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/../lib/sysfs_tables.sh"
require_command fwupdtool "Debian package fwupd"
require_command dtc "Debian package device-tree-compiler"
require_command setpriv "Debian package util-linux"
require_command python3 "Debian package python3"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a device tree under /sys/firmware"
trees=("$corpus"/*.dtb)
[ -f "${trees[0]}" ] || skip_or_fail "no device trees in $corpus"
work=$(mktemp -d /tmp/varnet-hwids-tree-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
passed=0 failed=0
# Why a query found no answer, shown when a comparison fails.
export VARNET_ERRORS=$work/errors
expect_same() {
  if cmp -s "$1" "$2"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name: $3:"
    diff "$1" "$2"
    [ -s "$VARNET_ERRORS" ] && sed 's/^/  /' "$VARNET_ERRORS" | sort | uniq -c
    failed=$((failed + 1))
  fi
}
# Usage: crafted NAME PROPERTY...: a root of these dts properties, into $work/NAME.dtb.
crafted() {
  local name=$1
  shift
  printf '/dts-v1/;\n/ {\n%s\n};\n' "$(printf '\t%s;\n' "$@")" |
    dtc -q -I dts -O dtb -o "$work/$name.dtb" - || exit 1
}
# What fwupd takes and passes over, learned from it: a byte outside
# printable ASCII in a property (anywhere in it) passes it over; a
# compatible list that it passes over, or none, takes the whole tree with it.
crafted model-tab 'model = "Tab\tModel"' 'compatible = "acme,board-1", "acme,board"'
crafted model-accent 'model = "Caf\xc3\xa9 Board"' 'compatible = "acme,board-1", "acme,board"'
crafted model-second-string-tab 'model = "Board", "\t"' 'compatible = "acme,board-1", "acme,board"'
crafted model-no-nul 'model = [42 6f 61 72 64]' 'compatible = "acme,board-1", "acme,board"'
crafted model-empty-string 'model = ""' 'compatible = "acme,board-1", "acme,board"'
crafted model-zero-length 'model = []' 'compatible = "acme,board-1", "acme,board"'
crafted model-padded 'model = "  Board  "' 'compatible = "acme,board-1"'
crafted vendor-tab 'vendor = "Acme\tSystems"' 'model-name = "Fam\tily"' 'model = "Board"' 'compatible = "acme,board-1", "acme,board"'
crafted vendor-blank 'vendor = ""' 'model-name = ""' 'model = "Board"' 'compatible = "acme,board-1", "acme,board"'
crafted vendor-no-compatible 'vendor = "Acme"' 'model = "Board"'
crafted compatible-tab 'vendor = "Acme"' 'model = "Board"' 'compatible = "acme,board-1", "acme\tboard"'
crafted compatible-empty 'model = "Board"' 'compatible = ""'
crafted compatible-empty-first 'model = "Board"' 'compatible = "", "acme,board"'
crafted compatible-two-empty 'model = "Board"' 'compatible = [00 00]'
crafted compatible-no-prefix 'compatible = ",board-1", "acme,board"'
crafted compatible-empty-product 'compatible = "acme,", "acme,board"'
crafted compatible-three-parts 'compatible = "acme,board,rev-2"'
crafted compatible-zeros 'compatible = "000,board"'
crafted vendor-spaces 'vendor = "  "' 'model = "0042"' 'compatible = "acme,board"'
crafted chassis-laptop 'model = "Board"' 'compatible = "acme,board"' 'chassis-type = "laptop"'
# Blobs that dtc does not write but fwupd and libfdt read: two models (the
# second property's name made the first's; fwupd takes the last), a NOP
# token before the root, and version 16, whose header gives no struct size.
crafted duplicate 'model = "First Board"' 'xodel = "Second Board"' 'compatible = "acme,board-1"'
crafted nop-first 'model = "Board"' 'compatible = "acme,board-1", "acme,board"'
# fwupd reads no version-16 blob at all (it finds no node without the
# struct size): the kernel does, and so its IDs are those of the same tree
# as version 17, the twin that fwupd is asked about instead.
for version in 16 17; do
  printf '/dts-v1/;\n/ {\n\tmodel = "Old Board";\n\tcompatible = "acme,board-1";\n};\n' |
    dtc -q -I dts -O dtb -V $version -o "$work/version-16.$version" - || exit 1
done
mv "$work/version-16.16" "$work/version-16.dtb"
python3 - "$work/duplicate.dtb" "$work/nop-first.dtb" <<'PY' || exit 1
import struct, sys
blob = bytearray(open(sys.argv[1], 'rb').read())
strings = struct.unpack_from('>I', blob, 12)[0]
at = blob.index(b'xodel\0', strings)
blob[at:at + 6] = b'model\0'
open(sys.argv[1], 'wb').write(blob)
blob = bytearray(open(sys.argv[2], 'rb').read())
total, struct_at, strings_at = struct.unpack_from('>III', blob, 4)
blob[struct_at:struct_at] = struct.pack('>I', 4)
struct.pack_into('>III', blob, 4, total + 4, struct_at, strings_at + 4)
struct.pack_into('>I', blob, 36, struct.unpack_from('>I', blob, 36)[0] + 4)
open(sys.argv[2], 'wb').write(blob)
PY
trees+=("$work"/*.dtb)

# Usage: want_ids FWUPD_FOLDER: fwupd's 15 ID lines into $work/want, and the
# IDs alone, one a line, empty where none, into $work/ids.
want_ids() {
  FWUPD_SYSFSFWDIR="$1" fwupdtool hwids 2>/dev/null |
    sed -n '/^Hardware IDs$/,$p' | sed -n '3,17p' >"$work/want"
  sed -E 's/^\{([0-9a-f-]+)\}.*/\1/; s/^not available.*//; s/^no GUIDs in data$//' "$work/want" >"$work/ids"
  [ "$(wc -l <"$work/want")" = 15 ]
}
# The library's 15 IDs, one a line, as root and then as user 65534, with
# /sys/firmware laid out by the shell commands $1 (their files in $A1, $A2,
# $A3), in a private namespace.
library_ids() {
  unshare -m bash -c '
    . "$1"
    mount -t tmpfs -o mode=755 none /sys/firmware && eval "$2" || exit 1
    shift 2
    ask() { for id in $(seq 0 14); do "$@" --field hardwareId$id 2>>"$VARNET_ERRORS" || echo; done; }
    ask "$@"
    export -f ask
    setpriv --reuid=65534 --regid=65534 --clear-groups bash -c "ask \"\$@\"" _ "$@"' \
    _ "$here/../../tools/serve-table/serve-table.sh" "$1" "${query[@]}"
}
for tree in "${trees[@]}"; do
  name=$(basename "$tree" .dtb)
  : >"$VARNET_ERRORS" && chmod 0666 "$VARNET_ERRORS"
  rm -rf "$work/fw" && mkdir "$work/fw" && cp "$tree" "$work/fw/fdt"
  [ -f "$work/$name.17" ] && cp "$work/$name.17" "$work/fw/fdt"
  if ! want_ids "$work/fw"; then
    echo "FAILED: $name: fwupdtool hwids gave no 15 IDs"
    failed=$((failed + 1))
    continue
  fi
  "${query[@]}" --table "$tree" --hwids >"$work/got" 2>/dev/null
  expect_same "$work/want" "$work/got" "varnet-query --hwids lines differ from fwupdtool hwids"
  cat "$work/ids" "$work/ids" >"$work/ids-twice"
  A1=$tree library_ids 'write_sysfs_tree "$A1" /sys/firmware' >"$work/answers"
  expect_same "$work/ids-twice" "$work/answers" "the library's IDs (as root, then as user 65534) differ from fwupd's"
done

# A table that names no family or product (a system structure that ends
# after its maker; a chassis, which the id files always give) and a tree
# that does: fwupd takes the table's parts
# first and the tree's for the rest, and so does the library.
name=table-and-tree
stream='\x00\x18\x00\x00\x01\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x20\x00\x00Acme\x001.0\x00\x00'
stream+='\x01\x05\x01\x00\x01Tablemaker\x00\x00\x03\x06\x02\x00\x00\x0a\x00\x00\x7f\x04\x03\x00\x00\x00'
size=$(printf '%b' "$stream" | wc -c)
printf '%b' "\\x00\\x03\\x02\\x00\\x$(printf %02x "$size")\\x00\\x00\\x00$stream" >"$work/both.rsmb"
crafted both 'model = "Tree Board"' 'compatible = "acme,tree-board", "acme,tree"'
rm -rf "$work/fw" && write_sysfs_tables "$work/both.rsmb" "$work/fw/dmi/tables" && cp "$work/both.dtb" "$work/fw/fdt"
if want_ids "$work/fw" && grep -q '<- Manufacturer + Family + ProductName$' "$work/want"; then
  cat "$work/ids" "$work/ids" >"$work/ids-twice"
  # As the user, the table's id files stand in for it.
  A1=$work/both.rsmb A2=$work/both.dtb A3=$1 library_ids 'write_sysfs_tables "$A1" /sys/firmware/dmi/tables &&
    write_sysfs_tree "$A2" /sys/firmware && chmod 0400 /sys/firmware/dmi/tables/* &&
    mount -t tmpfs -o mode=755 none /sys/class && $VARNET_RUN_PREFIX "$A3" --table "$A1" --write-id-files /sys/class/dmi/id' >"$work/answers"
  expect_same "$work/ids-twice" "$work/answers" "the IDs of a table and a tree differ from fwupd's"
else
  echo "FAILED: $name: fwupdtool hwids took no family and product name from the tree"
  failed=$((failed + 1))
fi

# Property files that no blob makes, each taken as the tree in parentheses:
# no NUL (the text whole), 1 MiB, empty and a folder (as if missing).
hostile() {
  name=$1 files=$2
  shift 2
  crafted "$name" "$@"
  rm -rf "$work/fw" && mkdir "$work/fw" && cp "$work/$name.dtb" "$work/fw/fdt"
  want_ids "$work/fw" || { echo "FAILED: $name: no 15 IDs from fwupd" && failed=$((failed + 1)) && return; }
  cat "$work/ids" "$work/ids" >"$work/ids-twice"
  library_ids 'base=/sys/firmware/devicetree/base && mkdir -p $base && '"$files" >"$work/answers"
  expect_same "$work/ids-twice" "$work/answers" "the IDs of hostile property files"
}
hostile no-nul 'printf "acme,board-1" >$base/compatible && printf "Board" >$base/model' \
  'model = "Board"' 'compatible = "acme,board-1"'
hostile huge-model 'printf "acme,board-1\0acme,board\0" >$base/compatible && head -c 1048576 /dev/zero | tr "\0" m >$base/model' \
  'compatible = "acme,board-1", "acme,board"'
hostile empty-model 'printf "acme,board-1\0" >$base/compatible && : >$base/model' \
  'compatible = "acme,board-1"'
hostile folder-model 'printf "acme,board-1\0" >$base/compatible && mkdir $base/model' \
  'compatible = "acme,board-1"'
hostile huge-compatible 'head -c 1048576 /dev/zero | tr "\0" c >$base/compatible && printf "Board\0" >$base/model' \
  'model = "Board"'
echo "hardware IDs of device trees against fwupd: $passed passed, $failed failed"
[ "$failed" = 0 ] && [ "$passed" -ge 80 ]

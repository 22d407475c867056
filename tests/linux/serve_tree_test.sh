#!/usr/bin/env bash
# serve_table.sh serves a device tree as the kernel shows a board's: the
# blob as /sys/firmware/fdt, root only, and the root node's properties under
# /sys/firmware/devicetree/base, which dtc reads back (-I fs) to the
# blob's own root properties, and which user 65534 can read.
# Usage: serve_tree_test.sh TREE_CORPUS_FOLDER
set -u
corpus=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command dtc "Debian package device-tree-compiler"
require_command setpriv "Debian package util-linux"
work=$(mktemp -d /tmp/varnet-serve-tree-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
trees=("$corpus"/*.dtb)
[ -f "${trees[0]}" ] || skip_or_fail "no device trees in $corpus"
# Beyond the corpus: an empty property and a child node, whose properties
# stay out of the root's folder (in the child's own), and the same blob
# padded past its end.
printf '/dts-v1/;\n/ {\n\tmodel = "Child Board";\n\tcompatible = "acme,child";\n\tempty;\n\tchild {\n\t\tmodel = "Not The Root";\n\t};\n};\n' |
  dtc -q -I dts -O dtb -o "$work/child.dtb" - && dtc -q -I dtb -O dtb -p 64 -o "$work/padded.dtb" "$work/child.dtb"
trees+=("$work/child.dtb" "$work/padded.dtb")
# The root's properties of a dts, one a line, sorted: the folder's order is the file system's.
root_properties() { sed -n '/^\/ {$/,/^[[:space:]]*[^[:space:]]* {$/p' | grep -E '^\s[^{}]*;$' | sort; }
failures=0
for tree in "${trees[@]}"; do
  name=$(basename "$tree" .dtb)
  dtc -q -I dtb -O dts "$tree" | root_properties >"$work/want"
  bash "$here/serve_table.sh" "$tree" sh -c '
    cmp -s "$0" /sys/firmware/fdt && stat -c %a /sys/firmware/fdt &&
      dtc -q -I fs -O dts /sys/firmware/devicetree/base > "$1/served.dts" &&
      setpriv --reuid=65534 --regid=65534 --clear-groups sh -c "
        find /sys/firmware/devicetree/base -type f -exec cat {} + >/dev/null &&
          ! cat /sys/firmware/fdt 2>/dev/null" &&
      echo user-reads' "$tree" "$work" >"$work/out" 2>&1
  status=$?
  [ "$status" = 77 ] && exit 77
  root_properties <"$work/served.dts" >"$work/got" 2>/dev/null
  if [ "$status" = 0 ] && [ "$(cat "$work/out")" = $'400\nuser-reads' ] && cmp -s "$work/want" "$work/got"; then
    echo "ok: $name served"
  else
    echo "FAILED: $name served (exit $status):" && cat "$work/out" && diff "$work/want" "$work/got"
    failures=$((failures + 1))
  fi
  rm -f "$work/served.dts"
done
# A blob cut short is refused, and the program is not started.
head -c 100 "$work/child.dtb" >"$work/cut.dtb"
if bash "$here/serve_table.sh" "$work/cut.dtb" echo started 2>"$work/err" | grep -q started ||
  ! grep -q "not a device tree" "$work/err"; then
  echo "FAILED: a blob cut short was served:" && cat "$work/err"
  failures=$((failures + 1))
fi
# Hostile blobs: a root with one property "abc" named NAME (its bytes), the
# blob padded with PAD zero bytes, laid out by the script's own function.
word() { printf '\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }
hostile_blob() {
  local size=$((${#1} + 1)) words
  words=$(word $((0xd00dfeed)) && word $((88 + size + $2)) && word 56 && word 88 && word 40 &&
    word 17 && word 16 && word 0 && word "$size" && word 32 && word 0 && word 0 && word 0 && word 0 &&
    word 1 && word 0 && word 3 && word 4 && word 0 && printf 'abc\\x00' && word 2 && word 9)
  { printf "$words" && printf '%s\0' "$1" && head -c "$2" /dev/zero; } >"$work/hostile.dtb"
}
long=$(printf 'n%.0s' {1..300})
# name | pad | status, then the files written (the blob's copy apart)
while IFS='|' read -r name pad want; do
  rm -rf "$work/sys" && mkdir -p "$work/sys/x" && hostile_blob "$name" "$pad"
  (. "$here/../../tools/serve-table/serve-table.sh" && write_sysfs_tree "$work/hostile.dtb" "$work/sys/x") \
    >/dev/null 2>"$work/err" && status=0 || status=1
  got="$status $(cd "$work/sys" && find . ! -type d ! -name fdt -printf '%p:%m ')"
  [ "$got" = "$want" ] && echo "ok: a property named '${name:0:20}' (pad $pad)" && continue
  echo "FAILED: a property named '${name:0:20}' (pad $pad): got '$got', want '$want'" && cat "$work/err"
  failures=$((failures + 1))
done <<EOF
model|0|0 ./x/devicetree/base/model:444 
../x|0|0 
/|0|0 
..|0|0 
$long|0|1 
model|1048576|1 
EOF
[ "$failures" = 0 ] && [ "${#trees[@]}" -ge 19 ]

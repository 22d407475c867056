#!/usr/bin/env bash
# Tables that carry a type twice (an option ROM's BIOS structure, a second
# baseboard, a dock's chassis, a short first system structure): the library
# as root, reading the raw table, and as an ordinary user, reading the id
# files that the kernel would write for it (varnet-query --write-id-files),
# must answer alike, and agree with the first line of `dmidecode -s`.
# Usage: first_structure.sh VARNET_QUERY
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/../lib/structures.sh"
. "$here/../../tools/serve-table/serve-table.sh"
require_command dmidecode "Debian package dmidecode"
require_command setpriv "Debian package util-linux"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve firmware folders under /sys"
built=$(cd "$(dirname "$1")" && pwd)
work=$(mktemp -d /tmp/varnet-first-structure-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/varnet-query" && cp -P "$built"/libvarnet.so* "$work/"
raw_table "$work/table.rsmb" "$(structure 0 0x13 4:1 5:2 8:3 -- 'Intel Corporation' \
  SABR1.86J.0012.P12.0103051047 03/05/2001)$(structure 0 0x18 4:1 5:2 8:3 0x14:1 0x15:35 -- \
  'Cirrus Logic, Inc' 1.35 05/29/1998)$(structure 1 4)$(structure 1 0x1B 4:1 5:2 -- QEMU \
  'Standard PC')$(structure 2 8 4:1 5:2 -- Acme 'Node A')$(structure 2 8 4:1 5:2 -- Acme \
  'Node B')$(structure 3 0x15 4:1 5:0x0A -- Acme)$(structure 3 0x15 4:1 5:0x0C -- 'Acme Dock')$(
  structure 127 4)"
"$work/varnet-query" --table "$work/table.rsmb" --write-id-files "$work/id" >/dev/null || exit 1
chmod -R a+rX "$work"

# Each field, root's and the user's answers, and what root should answer.
unshare -m bash -c '
  set -u
  work=$1 failures=0
  . "$2"
  mount -t tmpfs -o mode=755 none /sys/firmware
  write_sysfs_tables "$work/table.rsmb" /sys/firmware/dmi/tables &&
    chmod 0400 /sys/firmware/dmi/tables/*
  mount -t tmpfs -o mode=755 none /sys/class && mkdir -p /sys/class/dmi &&
    cp -a "$work/id" /sys/class/dmi/id
  ask() { LD_LIBRARY_PATH=$work "$@" "$work/varnet-query" --field "$field"; }
  while read -r field keyword want; do
    root=$(ask) user=$(ask setpriv --reuid=65534 --regid=65534 --clear-groups)
    first=$want
    [ "$keyword" = - ] || first=$(dmidecode -s "$keyword" | head -n 1)
    want=${want//_/ } first=${first//_/ }
    if [ "$root" = "$user" ] && [ "$root" = "$first" ] && [ "$root" = "$want" ]; then
      echo "ok: $field: \"$root\""
    else
      echo "FAILED: $field: root \"$root\", user \"$user\", dmidecode \"$first\", want \"$want\""
      failures=$((failures + 1))
    fi
  done <<LIST
biosVendor bios-vendor Intel_Corporation
biosVersion bios-version SABR1.86J.0012.P12.0103051047
biosReleaseDate bios-release-date 03/05/2001
biosRelease - 1.35
systemManufacturer system-manufacturer QEMU
boardProduct baseboard-product-name Node_A
chassisType - 10
virtualization - qemu
computerKind - vm
LIST
  exit $((failures != 0))' bash "$work" "$here/../../tools/serve-table/serve-table.sh"

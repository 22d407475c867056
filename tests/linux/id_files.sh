#!/usr/bin/env bash
# libvarnet.so where the raw table cannot be read: in private mount
# namespaces (as root), /sys/firmware/dmi/tables holds the sample table
# readable by root only, or nothing at all (as in a container), and
# /sys/class/dmi/id holds world-readable id files whose values differ from the
# table's, so the answers show which source answered. An ordinary user
# (uid 65534) must get the id files' values, root the table's, and anyone in
# the container the id files'.
# Usage: id_files.sh LOAD_CYCLES LIBRARY SAMPLE.rsmb [VARNET_QUERY]
# VARNET_RUN_PREFIX: the emulator that starts the programs, when they are
# built for another machine.
set -u
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/../lib/sysfs_tables.sh"

user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
table_vendor="Kestrel Firmware" table_model=$'Kestrel K14 Caf\xc3\xa9'
id_vendor="Id Files Firmware" id_model=$'Kestrel K14 Caf\xc3\xa9 (id files)'
failures=0

check() {  # NAME COMMAND...: runs it, keeping its output for a failure
  local name=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    echo "ok: $name"
  else
    echo "FAILED: $name"
    sed 's/^/  /' "$work/out"
    failures=$((failures + 1))
  fi
}

answers() {  # WHO VENDOR MODEL: the library loaded by a host run as WHO
  local runner=()
  [ "$1" = user ] && runner=("${user[@]}")
  check "$1 answers \"$2\" / \"$3\"" "${runner[@]}" "${emulator[@]}" "$work/host" "$work/libvarnet.so" \
    3 "$2" "$3"
}

record_has() {  # WHO LINE: the record that varnet-query reads holds LINE
  [ -x "$work/varnet-query" ] || return 0
  local runner=()
  [ "$1" = user ] && runner=("${user[@]}")
  check "$1 record has $2" sh -c '"$@" | grep -Fx "$0"' "$2" "${runner[@]}" "${emulator[@]}" \
    "$work/varnet-query" --record
}

serve() {  # table|none: mounts the firmware folders of this namespace
  mount -t tmpfs -o mode=755 none /sys/firmware
  if [ "$1" = table ]; then
    write_sysfs_tables "$sample" /sys/firmware/dmi/tables || return 1
    chmod 0400 /sys/firmware/dmi/tables/*
  fi
  mount -t tmpfs -o mode=755 none /sys/class
  mkdir -p /sys/class/dmi
  cp -a "$work/id" /sys/class/dmi/id
}

if [ "${1:-}" = --in-namespace ]; then
  setup=$2 work=$3 sample=$4
  serve "$setup" || exit 1
  if [ "$setup" = table ]; then
    answers user "$id_vendor" "$id_model"
    record_has user 'systemVersion: "id-version"'
    record_has user 'systemSerialNumber: ""'
    answers root "$table_vendor" "$table_model"
  else
    answers root "$id_vendor" "$id_model"
    answers user "$id_vendor" "$id_model"
    record_has root 'systemSerialNumber: "ID-SERIAL"'
  fi
  exit $((failures != 0))
fi

cycles_program=$1 library=$2 sample=$3 query=${4:-}
require_command setpriv "Debian package util-linux"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve firmware folders under /sys"

# The build may sit where uid 65534 cannot reach (under /root on CI): the
# programs run from a world-readable copy.
work=$(mktemp -d /tmp/varnet-id-files-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$cycles_program" "$work/host"
cp "$library" "$work/libvarnet.so"
[ -n "$query" ] && cp "$query" "$work/varnet-query"
"${user[@]}" test -x "$work/host" -a -r "$work/libvarnet.so" ||
  skip_or_fail "uid 65534 cannot run the programs copied to $work"

# The kernel's id files: public ones 0444, the serials and the UUID root-only.
mkdir -m 755 "$work/id"
write_id() {  # NAME MODE TEXT
  printf '%s\n' "$3" >"$work/id/$1"
  chmod "$2" "$work/id/$1"
}
write_id bios_vendor 0444 "$id_vendor"
write_id bios_version 0444 "id-bios-version"
write_id product_name 0444 "$id_model"
write_id product_version 0444 "id-version"
write_id sys_vendor 0444 "Id Files Werkstatt"
write_id chassis_type 0444 10
write_id product_serial 0400 ID-SERIAL
write_id board_serial 0400 ID-BOARD-SERIAL
write_id product_uuid 0400 00112233-4455-6677-8899-aabbccddeeff

for setup in table none; do
  echo "-- /sys/firmware with $setup"
  unshare -m bash "$0" --in-namespace "$setup" "$work" "$sample" || failures=$((failures + 1))
done
[ "$failures" = 0 ] || exit 1
echo "all passed"

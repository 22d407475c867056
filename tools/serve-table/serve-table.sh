# shellcheck shell=bash
# Runs a program with a firmware table of your choosing served to it as
# Linux shows a machine's own, to test a host of the library on that table:
#
#   bash serve-table.sh TABLE.rsmb PROGRAM [ARG...]     (as root)
#
# In a private mount namespace, a fresh tmpfs over /sys/firmware holds
# dmi/tables/DMI (the table's structures) and dmi/tables/smbios_entry_point
# (an SMBIOS 3 entry point with the table's version and length and its
# checksum, which dmidecode accepts). Only PROGRAM and what it starts see
# them; nothing else on the machine does, and they are gone when it ends.
# TABLE is in the raw layout: an 8-byte header (calling method, major, minor,
# DMI revision, 4-byte little-endian length), then the structures, as the
# sample kestrel-k14.rsmb beside this script holds it.
#
# Sourced (". serve-table.sh"), it only defines write_sysfs_tables RAW
# FOLDER, which lays out a table so, for a namespace made by hand.

write_sysfs_tables() {
  local raw=$1 folder=$2 header size entry sum=0 byte
  read -r -a header < <(od -An -v -tu1 -N8 "$raw")
  if [ "${#header[@]}" != 8 ]; then
    echo "$raw: shorter than a raw table's 8-byte header" >&2
    return 1
  fi
  size=$(($(stat -c %s "$raw") - 8))
  # The address is where firmware would keep the table; readers of the
  # folder never use it, but a real entry point has one.
  local address=0x7f7e0000
  entry=(95 83 77 51 95 0 24 "${header[1]}" "${header[2]}" "${header[3]}" 1 0
    $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24 & 255))
    $((address & 255)) $((address >> 8 & 255)) $((address >> 16 & 255))
    $((address >> 24 & 255)) 0 0 0 0)
  for byte in "${entry[@]}"; do sum=$((sum + byte)); done
  entry[5]=$(((256 - sum % 256) % 256))
  mkdir -p "$folder" &&
    tail -c +9 "$raw" >"$folder/DMI" &&
    printf "$(printf '\\x%02x' "${entry[@]}")" >"$folder/smbios_entry_point"
}

serve_table() {
  if [ $# -lt 2 ]; then
    echo "usage: bash serve-table.sh TABLE.rsmb PROGRAM [ARG...]" >&2
    return 2
  fi
  if [ ! -f "$1" ] || [ ! -r "$1" ]; then
    echo "serve-table.sh: $1: not a readable file" >&2
    return 1
  fi
  local self
  self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
  unshare -m bash -c '
    set -e
    . "$1"
    mount -t tmpfs none /sys/firmware
    write_sysfs_tables "$2" /sys/firmware/dmi/tables
    shift 2
    exec "$@"' _ "$self" "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  serve_table "$@"
  exit
fi

#!/usr/bin/env bash
# Runs PROGRAM with SAMPLE.rsmb served as /sys/firmware/dmi/tables (its
# structures and an SMBIOS 3.4 entry point), in a private mount namespace
# (needs root). Usage: serve_table.sh SAMPLE.rsmb PROGRAM [ARG...]
set -u
sample=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"

unshare -m bash -c '
  set -e
  mount -t tmpfs none /sys/firmware
  mkdir -p /sys/firmware/dmi/tables
  tail -c +9 "$1" > /sys/firmware/dmi/tables/DMI
  printf "_SM3_\0\30\3\4\0" > /sys/firmware/dmi/tables/smbios_entry_point
  shift
  exec "$@"' _ "$sample" "$@"

#!/usr/bin/env bash
# Runs PROGRAM with SAMPLE.rsmb served as /sys/firmware/dmi/tables (its
# structures and an SMBIOS 3 entry point with the table's version), in a
# private mount namespace (needs root). Usage: serve_table.sh SAMPLE.rsmb
# PROGRAM [ARG...]
set -u
sample=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"

unshare -m bash -c '
  set -e
  . "$1"
  mount -t tmpfs none /sys/firmware
  write_sysfs_tables "$2" /sys/firmware/dmi/tables
  shift 2
  exec "$@"' _ "$here/../lib/sysfs_tables.sh" "$sample" "$@"

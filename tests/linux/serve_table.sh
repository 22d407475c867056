#!/usr/bin/env bash
# Runs PROGRAM with SAMPLE.rsmb served as /sys/firmware/dmi/tables (its
# structures and an entry point with the version its header gives), in a
# private mount namespace (needs root). Usage: serve_table.sh SAMPLE.rsmb PROGRAM [ARG...]
set -u
sample=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"
# The raw header's bytes 1 to 3 are the major, minor and DMI revision, where
# an _SM3_ entry point keeps them at 7 to 9.
read -r major minor revision < <(od -An -tu1 -j1 -N3 "$sample")
entry_point=$(printf '_SM3_\\0\\030\\%03o\\%03o\\%03o' "$major" "$minor" "$revision")

unshare -m bash -c '
  set -e
  mount -t tmpfs none /sys/firmware
  mkdir -p /sys/firmware/dmi/tables
  tail -c +9 "$1" > /sys/firmware/dmi/tables/DMI
  printf "$2" > /sys/firmware/dmi/tables/smbios_entry_point
  shift 2
  exec "$@"' _ "$sample" "$entry_point" "$@"

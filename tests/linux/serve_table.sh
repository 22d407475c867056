#!/usr/bin/env bash
# Runs PROGRAM with SAMPLE.rsmb served as /sys/firmware/dmi/tables, through
# the script that the archives ship (tools/serve-table/serve-table.sh),
# skipping without root. Usage: serve_table.sh SAMPLE.rsmb PROGRAM [ARG...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"
exec bash "$here/../../tools/serve-table/serve-table.sh" "$@"

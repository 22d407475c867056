#!/usr/bin/env bash
# libvarnet.so on Linux firmware tables: the sample table served as
# /sys/firmware/dmi/tables in a private mount namespace (as root), loaded and
# unloaded hundreds of times, under valgrind where it is asked for.
# Usage: with_firmware.sh LOAD_CYCLES LIBRARY SAMPLE.rsmb [valgrind]
set -u
cycles_program=$1 library=$2 sample=$3 tool=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"

runner=()
if [ "$tool" = valgrind ]; then
  require_command valgrind "Debian package valgrind"
  runner=(valgrind -q --leak-check=full --errors-for-leak-kinds=definite,indirect
    --error-exitcode=1)
fi
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"

# The namespace's tables folder: the sample's structures and an SMBIOS 3.4 entry point.
unshare -m bash -c '
  set -e
  mount -t tmpfs none /sys/firmware
  mkdir -p /sys/firmware/dmi/tables
  tail -c +9 "$1" > /sys/firmware/dmi/tables/DMI
  printf "_SM3_\0\30\3\4\0" > /sys/firmware/dmi/tables/smbios_entry_point
  shift
  exec "$@"' _ "$sample" "${runner[@]}" "$cycles_program" "$library" 300 \
  "Kestrel Firmware" $'Kestrel K14 Caf\xc3\xa9'

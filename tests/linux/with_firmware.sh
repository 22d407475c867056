#!/usr/bin/env bash
# libvarnet.so on Linux firmware tables: the sample table served as
# /sys/firmware/dmi/tables, loaded and unloaded hundreds of times. Under
# valgrind, nothing may be lost, and 300 cycles may keep no more blocks
# than one does.
# Usage: with_firmware.sh LOAD_CYCLES LIBRARY SAMPLE.rsmb [valgrind]
# VARNET_RUN_PREFIX: the emulator that starts LOAD_CYCLES, when it is built
# for another machine.
set -u
cycles_program=$1 library=$2 sample=$3 tool=${4:-}
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"

run_cycles() {
  bash "$here/serve_table.sh" "$sample" "$@" "${emulator[@]}" "$cycles_program" "$library" "$cycles" \
    "Kestrel Firmware" $'Kestrel K14 Caf\xc3\xa9'
}
if [ "$tool" != valgrind ]; then
  cycles=300 run_cycles
  exit
fi

require_command valgrind "Debian package valgrind"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
reachable=()
for cycles in 1 300; do
  run_cycles valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect \
    --error-exitcode=1 --log-file="$log" || { cat "$log"; exit 1; }
  reachable+=("$(awk '/still reachable:/ {print $(NF-1)} END {}' "$log" | tail -n 1)")
done
echo "still reachable blocks after 1 and 300 cycles: ${reachable[0]:-0} and ${reachable[1]:-0}"
[ "${reachable[0]:-0}" = "${reachable[1]:-0}" ]

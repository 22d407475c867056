#!/usr/bin/env bash
# Varnet where a Windows host can hang or crash: a DLL asking from its DllMain
# while another thread makes the first query (a deadlock fails by timeout),
# and ExitProcess while threads query. The host, its probe DLL and varnet.dll
# lie side by side. Usage: loader_lock_test.sh HOST_EXE
set -u
host=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/pe_wine.sh"

require_command timeout "Debian package coreutils"
can_fake_firmware || skip_or_fail "needs root and unshare to feed firmware values to Wine"
start_wine_prefix "$host"
values="$WINEPREFIX/dmi-id"
write_dmi_values "$values" "bios_vendor=41636d6520436f7270" "product_name=526f616472756e6e65722039"

failed=0
run() {
  local output status
  output=$(cd "$(dirname "$host")" &&
    with_dmi_id "$values" timeout -k 5 60 "$wine" "$host" "$@" "Acme Corp" "Roadrunner 9" 2>&1)
  status=$?
  printf '%s\n' "$output" | tr -d '\r'
  if [ "$status" != 0 ]; then
    [ "$status" = 124 ] && echo "FAILED: $1 hung for 60 s"
    echo "FAILED: $1 exited with $status"
    failed=$((failed + 1))
  fi
}
run lock
# Where the exit falls in the threads' queries varies from run to run.
for i in 1 2 3 4 5; do run exit; done
[ "$failed" = 0 ]

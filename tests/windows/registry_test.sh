#!/usr/bin/env bash
# The registry reader under Wine, on corpus tables of SMBIOS 2.4 to 3.5 (one
# of 29 KB). Wine always has GetSystemFirmwareTable, so the test program calls
# the reader itself. Usage: registry_test.sh PROGRAM CORPUS_DIR
set -u -o pipefail
program=$1
corpus=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/pe_wine.sh"

names="uroot-Gigabyte-GA-MA74GMT-S2 uroot-VMWare smbios-lib-jeffgerlap_3_2_0 fwupd-intel-me-smbios-DMI"
for name in $names; do
  [ -f "$corpus/$name.rsmb" ] && [ -f "$corpus/$name.expected.json" ] ||
    skip_or_fail "needs the corpus table $corpus/$name.rsmb and its expected record"
done
start_wine_prefix "$program"
# shellcheck disable=SC2086 # one argument per name
"$wine" "$program" "$corpus" $names | tr -d '\r'

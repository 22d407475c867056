#!/usr/bin/env bash
# serve_table.sh serves a table as the kernel would: dmidecode accepts the
# entry point and reads the table's version from it, and so does the tool,
# whose --save-table gives the served table back byte for byte.
# Each case rewrites the sample's header to another version.
# Usage: serve_table_test.sh SAMPLE.rsmb [VARNET_QUERY]
# VARNET_RUN_PREFIX: the emulator that starts VARNET_QUERY, when it is built
# for another processor.
set -u
sample=$1 query=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command dmidecode "Debian package dmidecode"
work=$(mktemp -d /tmp/varnet-serve-XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0
for version in "3 4 0" "2 7 0" "3 3 5"; do
  read -r major minor revision <<<"$version"
  { printf "\\0\\x$(printf %02x "$major")\\x$(printf %02x "$minor")\\x$(printf %02x "$revision")"
    tail -c +5 "$sample"; } >"$work/table.rsmb"
  bash "$here/serve_table.sh" "$work/table.rsmb" sh -c \
    'dmidecode; dmidecode -s bios-vendor; [ -z "$1" ] || { $0 "$1" --record && $0 "$1" --save-table "$2"; }' \
    "${VARNET_RUN_PREFIX:-}" "$query" "$work/saved.rsmb" >"$work/out" 2>&1
  status=$?
  # The tool saves the served table as it was given, byte for byte.
  if [ -n "$query" ] && [ "$status" = 0 ] && ! cmp -s "$work/table.rsmb" "$work/saved.rsmb"; then
    echo "--save-table wrote other bytes than the served table's" >>"$work/out"
    status=1
  fi
  [ "$status" = 77 ] && exit 77
  want=("SMBIOS $major.$minor.$revision present." "Kestrel Firmware")
  [ -n "$query" ] && want+=("smbiosMajorVersion: $major" "smbiosMinorVersion: $minor"
    "dmiRevision: $revision")
  missing=()
  for line in "${want[@]}"; do
    grep -Fxq "$line" "$work/out" || missing+=("$line")
  done
  if [ "$status" = 0 ] && [ ${#missing[@]} = 0 ]; then
    echo "ok: SMBIOS $major.$minor.$revision served"
  else
    echo "FAILED: SMBIOS $major.$minor.$revision served (exit $status), missing: ${missing[*]}"
    sed 's/^/  /' "$work/out" | head -20
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ]

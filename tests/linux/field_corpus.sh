#!/usr/bin/env bash
# Every corpus table served as this machine's firmware, one at a time: each
# field through libvarnet.so is the one its expected record holds.
# Usage: field_corpus.sh FIELD_HOST CORPUS_FOLDER; VARNET_RUN_PREFIX runs a
# host built for another machine.
set -u
host=$1 corpus=$2
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
tables=("$corpus"/*.rsmb)
[ -f "${tables[0]}" ] || skip_or_fail "no corpus tables in $corpus"
failed=0
for table in "${tables[@]}"; do
  output=$(bash "$here/serve_table.sh" "$table" "${emulator[@]}" "$host" "${table%.rsmb}.expected.json")
  case $? in
    0) ;;
    77) exit 77 ;;
    *) failed=$((failed + 1)) && printf '%s\n' "$output" ;;
  esac
done
echo "${#tables[@]} tables, $failed with a field that differs"
[ "$failed" = 0 ] && [ "${#tables[@]}" -ge 29 ]

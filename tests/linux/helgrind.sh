#!/usr/bin/env bash
# helgrind.supp, as a host's developer would use it: threads that race their
# first queries, on the sample table served as the firmware's, under helgrind.
# Without the file helgrind reports the record's publication as races (so the
# host does race); with it, nothing is left and every thread has the answers.
# Usage: helgrind.sh FIRST_QUERY_RACE SAMPLE.rsmb VENDOR MODEL
set -u
program=$1 sample=$2 vendor=$3 model=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command valgrind "Debian package valgrind"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

helgrind() {  # [OPTION...]: the program's output; helgrind's log in $log
  bash "$here/serve_table.sh" "$sample" valgrind --tool=helgrind --log-file="$log" "$@" \
    "$program" "$vendor" "$model"
}
errors() { sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log"; }

helgrind
status=$?
[ "$status" = 77 ] && exit 77
if [ "$status" != 0 ] || [ "$(errors)" = 0 ]; then
  echo "FAILED: without the suppressions, expected reports on racing first queries (exit $status)"
  cat "$log"
  exit 1
fi
echo "ok: without the suppressions helgrind reports $(errors) races"
if ! helgrind --suppressions="$here/helgrind.supp" --error-exitcode=1 ||
  [ "$(errors)" != 0 ]; then
  echo "FAILED: with helgrind.supp helgrind still reports"
  cat "$log"
  exit 1
fi
echo "ok: with helgrind.supp nothing is left"

#!/usr/bin/env bash
# The sample table, padded to 32 MiB so that reading it takes a while,
# served to cancel_first_query. Usage: cancel_first_query.sh PROGRAM SAMPLE.rsmb MODEL
set -u
program=$1 sample=$2 model=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/varnet-cancel-XXXXXX)
trap 'rm -rf "$work"' EXIT
{ cat "$sample" && head -c 32M /dev/zero; } > "$work/large.rsmb"
bash "$here/serve_table.sh" "$work/large.rsmb" "$program" "$model"

#!/usr/bin/env bash
# Every corpus table and device tree, held as bytes by a host (table_host)
# and opened with OpenDeviceTable: each field that GetTableField answers is
# the one `varnet-query --table FILE --field NAME...` gives, byte for byte,
# for every name the tool lists. A few files that are no table give
# "(unknown format)" and no field.
# Usage: table_corpus.sh TABLE_HOST VARNET_QUERY CORPUS TREE_CORPUS trees|no-trees [RUNNER...]
# With no-trees (Windows, whose library reads no device tree) a tree is no
# table either. RUNNER (Wine, an emulator) runs both programs; the programs'
# CRs are dropped, as a Windows program writes its newlines so.
set -u
host=$1 tool=$2 corpus=$3 trees=$4 trees_read=$5
shift 5
runner=("$@")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/require.sh"
files=("$corpus"/*.rsmb "$trees"/*.dtb)
[ -f "${files[0]}" ] && [ -f "${files[-1]}" ] || skip_or_fail "no corpus tables in $corpus or trees in $trees"
work=$(mktemp -d /tmp/varnet-table-XXXXXX)
trap 'rm -rf "$work"' EXIT
run() { "${runner[@]}" "$@" | tr -d '\r'; }

run "$tool" --list-fields >"$work/names"
mapfile -t names <"$work/names"
[ "${#names[@]}" -ge 50 ] || { echo "FAILED: varnet-query --list-fields gave ${#names[@]} names"; exit 1; }
fields=()
for name in "${names[@]}"; do fields+=(--field "$name"); done
# Not tables: too short, a header that counts more than follows, a text.
printf 'short' >"$work/short.bin"
printf '\0\3\4\0\377\0\0\0\0\0\0\0' >"$work/overlong.bin"
printf 'not a table, nor a tree\n' >"$work/text.bin"
unknown=("$work/short.bin" "$work/overlong.bin" "$work/text.bin")
for file in "${files[@]}"; do
  echo "== $file"
  if [[ $file == *.dtb && $trees_read == no-trees ]]; then
    echo "(unknown format)"
  else
    run "$tool" --table "$file" "${fields[@]}" || echo "FAILED: varnet-query --table $file"
  fi
done >"$work/expected"
for file in "${unknown[@]}"; do printf '== %s\n(unknown format)\n' "$file"; done >>"$work/expected"
run "$host" "$work/names" "${files[@]}" "${unknown[@]}" >"$work/got"
if cmp -s "$work/expected" "$work/got"; then
  echo "ok: ${#files[@]} corpus files and ${#unknown[@]} that are no table, ${#names[@]} fields each ($trees_read)"
else
  echo "FAILED: GetTableField differs from varnet-query --table:"
  diff "$work/expected" "$work/got" | head -n 40 | cat -v
  exit 1
fi

# shellcheck shell=bash
# Shared by the Go, Rust and Java binding tests: each builds a program that
# prints the vendor, the model and every field ("name: text", "name:" when
# empty), of this machine or with --table FILE of a saved table, and these
# hold it to varnet-query on each corpus table: the table call to
# `varnet-query --table FILE --json`, and the machine's answers with the
# table served in a private mount namespace, as root and as an ordinary
# user (uid 65534). Not as root, only the table calls run, and the test
# then skips (fails under CI).
# Sourced with: library, tool (varnet-query), corpus (a folder of .rsmb;
# the device trees of ../devicetree/corpus are taken too).
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_command python3 "Debian package python3"
library=$(realpath "$library") tool=$(realpath "$tool") corpus=$(realpath "$corpus")
sample=$examples/kestrel-k14.rsmb
user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
as_root=false
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null && command -v setpriv >/dev/null && as_root=true

# A folder that uid 65534 can read, the library in it as its soname.
work=$(mktemp -d /tmp/varnet-binding-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp -L "$library" "$work/libvarnet.so.1"
"$tool" --list-fields >"$work/field-list"
tables=("$corpus"/*.rsmb)
[ -f "${tables[0]}" ] || skip_or_fail "no tables in $corpus"
# And the boards' device trees beside it, where there are some.
for tree in "$corpus"/../devicetree/corpus/*.dtb; do [ -f "$tree" ] && tables+=("$(realpath "$tree")"); done

# The program's lines for table $1, from varnet-query --table FILE --json.
expected_fields() {
  "$tool" --table "$1" --json 2>/dev/null | python3 -c '
import json, sys
record = json.load(sys.stdin)
def text(value):
    return "" if value is None else str(value)
lines = ["vendor: " + record["vendorAnswer"], "model: " + record["modelAnswer"]]
for name in open(sys.argv[1]).read().split():
    if name.startswith("hardwareId"):
        value = record["hardwareIds"][int(name[len("hardwareId"):])]
    else:
        value = text(record[name])
    lines.append(name + ":" + (" " + value if value else ""))
print("\n".join(lines))' "$work/field-list"
}

# check_corpus PROGRAM...: every corpus table, decoded by the table call,
# and served as this machine's to root and to uid 65534.
check_corpus() {
  local table name want ran=0 bad=0
  for table in "${tables[@]}"; do
    name=$(basename "$table")
    want=$(expected_fields "$table")
    ran=$((ran + 1))
    compare "$name: the table call" "$want" "$@" --table "$table" || bad=$((bad + 1))
    $as_root || continue
    compare "$name: served, as root" "$want" serve_table "$table" "$@" || bad=$((bad + 1))
    compare "$name: served, as uid 65534" "$want" serve_table "$table" "${user[@]}" "$@" || bad=$((bad + 1))
  done
  if [ "$bad" = 0 ]; then
    pass "${#tables[@]} corpus tables and trees: every field as varnet-query gives it$($as_root && echo ", served to root and to uid 65534 too")"
  else
    fail "$bad corpus checks differ from varnet-query"
  fi
}

# readme_names README: the package's readme, which users read for the names,
# names every field (the hardware IDs as `hardwareId0` … `hardwareId14`).
readme_names() {
  local name missing=()
  while read -r name; do
    [[ $name =~ ^hardwareId([1-9]|1[0-3])$ ]] || grep -qF "\`$name\`" "$1" || missing+=("$name")
  done <"$work/field-list"
  expect_output "$(basename "$(dirname "$1")")/README.md names every field" "" echo "${missing[*]}"
}

# compare WHAT WANT COMMAND...: quiet when equal, the difference when not.
compare() {
  local what=$1 want=$2 got
  shift 2
  got=$("$@" 2>&1)
  [ "$got" = "$want" ] && return 0
  echo "differs: $what"
  diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | head -n 12 | cat -v
  return 1
}

# no_library PROGRAM...: a library that is not there is named, exit 1; with
# none on the system's search, each name it tried is (unless the loader's
# cache holds a libvarnet: a .deb test of another build, run meanwhile).
no_library() {
  expect_failure "no library: the file given is named" "$work/missing.so" env VARNET_LIBRARY="$work/missing.so" "$@"
  if /sbin/ldconfig -p | grep -q 'libvarnet\.so'; then
    echo "skipped: no library on the system's search: the loader's cache holds a libvarnet"
  else
    expect_failure "no library on the system's search: each name tried is named" "libvarnet.so.1" \
      env LD_LIBRARY_PATH="$work/decoy" "$@"
  fi
}

# The end of a binding test: not as root, the served checks were skipped.
finish_binding() {
  finish || exit 1
  $as_root || skip_or_fail "the served tables need root, unshare and setpriv: only the table calls ran"
}

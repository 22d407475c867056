#!/usr/bin/env bash
# The Rust crate (examples/rust): cargo test offline, then its example
# program against varnet-query on the corpus tables (native_bindings.sh),
# the library found beside the program, through VARNET_LIBRARY and the
# system's search, and a library older than the table interface named.
# Usage: rust_test.sh LIBRARY BUILD_DIR VARNET_QUERY CORPUS_DIR
set -u
library=$1 build=$2 tool=$3 corpus=$4
. "$(dirname "$0")/native_bindings.sh"
require_command cargo "Debian package cargo"
crate=$examples/rust
export CARGO_TARGET_DIR=$work/target
# A user without a home of their own (uid 65534) gets a cargo home here.
[ -w "${CARGO_HOME:-${HOME:-/nonexistent}/.cargo}" ] || [ -w "${HOME:-/nonexistent}" ] || export CARGO_HOME=$work/cargo-home
export VARNET_LIBRARY=$work/libvarnet.so.1 VARNET_QUERY=$tool
# cargo test --offline run by "$@": its failures alone.
cargo_test() {
  "$@" sh -c 'cd "$0" && cargo test --offline --quiet 2>&1' "$crate" |
    grep -E 'FAILED|panicked|error|^test result: FAILED' | head -n 20
}
expect_output "cargo test" "" cargo_test env
# Debian 12's cargo and rustc 1.63, the crate's floor, where another cargo comes first on PATH.
if [ -x /usr/bin/cargo ] && [ -x /usr/bin/rustc ] && [ "$(command -v cargo)" != /usr/bin/cargo ]; then
  expect_output "cargo test with Debian's cargo and rustc $(/usr/bin/rustc --version | cut -d' ' -f2)" "" \
    cargo_test env PATH=/usr/bin:/bin RUSTC=/usr/bin/rustc CARGO_TARGET_DIR="$work/target-debian"
fi
expect_output "cargo package --offline accepts the crate" "" sh -c \
  'cd "$0" && cargo package --offline --quiet --allow-dirty --target-dir "$1" 2>&1 | grep -v "^warning: manifest has no"' \
  "$crate" "$work/package"
(cd "$crate" && cargo build --offline --quiet --examples && cargo test --offline --quiet --no-run) >"$work/log" 2>&1 ||
  { fail "cargo build"; cat "$work/log"; }
cp "$CARGO_TARGET_DIR/debug/examples/varnet" "$work/varnet"
if $as_root; then
  expect_output "cargo test, the sample served" "" cargo_test serve_table "$sample" env VARNET_SERVED_SAMPLE=1
  # The integration tests' binary, run as uid 65534.
  tests=$(find "$CARGO_TARGET_DIR/debug/deps" -maxdepth 1 -type f -executable -name 'library-*' | head -n 1)
  cp "$tests" "$work/library-tests"
  expect_output "the integration tests, the sample served, as uid 65534" "ok" \
    serve_table "$sample" "${user[@]}" env VARNET_SERVED_SAMPLE=1 sh -c \
    '"$0" --quiet --skip version --skip field_names >/dev/null 2>&1 && echo ok' "$work/library-tests"
fi

unset VARNET_LIBRARY  # from here, the library beside the program
check_corpus "$work/varnet"

mkdir -p "$work/decoy" "$work/system"
cp "$work/varnet" "$work/system/"
: >"$work/decoy/libvarnet.so.1"
want_first=$(printf 'vendor: %s\nmodel: %s' "$sample_vendor" "$sample_model")
first_two() { "$@" 2>&1 | head -n 2; }
expect_output "VARNET_LIBRARY" "$want_first" \
  first_two env VARNET_LIBRARY="$library" "$work/system/varnet" --table "$sample"
expect_output "the system's search" "$want_first" \
  first_two env LD_LIBRARY_PATH="$(dirname "$library")" "$work/system/varnet" --table "$sample"
no_library "$work/system/varnet"
write_old_library "$work/old" 1.1
expect_failure "a library older than the table interface says so" "older than 1.4.0" \
  "$work/system/varnet" --library "$work/old/libvarnet.so.1" --table "$sample"
readme_names "$examples/rust/README.md"
finish_binding

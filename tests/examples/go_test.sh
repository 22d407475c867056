#!/usr/bin/env bash
# The Go module (examples/go): go test offline, then its command against
# varnet-query on the corpus tables (native_bindings.sh), the library found
# beside the program, in the install the program lies in, through
# VARNET_LIBRARY and the system's search, and a library older than the table
# interface named as such.
# Usage: go_test.sh LIBRARY BUILD_DIR VARNET_QUERY CORPUS_DIR
set -u
library=$1 build=$2 tool=$3 corpus=$4
. "$(dirname "$0")/native_bindings.sh"
require_command go "Debian package golang-go"
module=$examples/go
export GOPROXY=off GOFLAGS="-mod=mod -buildvcs=false" GOCACHE=$work/go-cache GOPATH=$work/go-path GO111MODULE=on
export GOTOOLCHAIN=local CGO_ENABLED=1

expect_output "go vet" "" sh -c 'cd "$0" && go vet ./...' "$module"
# go test: in a served sample as root, with the table and the field list.
go_test() { (cd "$module" && VARNET_LIBRARY=$work/libvarnet.so.1 VARNET_QUERY=$tool "$@" go test -race -count=1 ./... 2>&1) | grep -v '^ok\|no test files'; }
expect_output "go test -race" "" go_test env
(cd "$module" && go test -c -o "$work/varnet.test" . && go build -o "$work/varnet" ./cmd/varnet) >"$work/log" 2>&1 ||
  { fail "go build"; cat "$work/log"; }
if $as_root; then
  expect_output "go test, the sample served" "PASS" \
    serve_table "$sample" env VARNET_SERVED_SAMPLE=1 VARNET_LIBRARY="$work/libvarnet.so.1" "$work/varnet.test"
  expect_output "go test, the sample served, as uid 65534" "PASS" \
    serve_table "$sample" "${user[@]}" env VARNET_SERVED_SAMPLE=1 HOME=/ "$work/varnet.test" -test.run 'Machine|Table|Unknown'
fi

# The library beside the program (the corpus runs use it).
check_corpus "$work/varnet"

# The other places, a decoy on the system's search that loads as nothing.
mkdir -p "$work/install/bin" "$work/install/lib" "$work/decoy" "$work/system"
cp "$work/varnet" "$work/install/bin/" && cp "$library" "$work/install/lib/libvarnet.so.1"
cp "$work/varnet" "$work/system/" && cp "$library" "$work/decoy/libvarnet.so.1.real"
: >"$work/decoy/libvarnet.so.1"
want_first=$(printf 'vendor: %s\nmodel: %s' "$sample_vendor" "$sample_model")
first_two() { "$@" 2>&1 | head -n 2; }
expect_output "the library in the install the program lies in" "$want_first" \
  first_two env LD_LIBRARY_PATH="$work/decoy" "$work/install/bin/varnet" --table "$sample"
expect_output "VARNET_LIBRARY" "$want_first" \
  first_two env VARNET_LIBRARY="$library" "$work/system/varnet" --table "$sample"
expect_output "the system's search" "$want_first" \
  first_two env LD_LIBRARY_PATH="$(dirname "$library")" "$work/system/varnet" --table "$sample"
no_library "$work/system/varnet"
write_old_library "$work/old" 1.1
expect_failure "a library older than the table interface says so" "older than 1.4.0" \
  "$work/system/varnet" -library "$work/old/libvarnet.so.1" -table "$sample"
readme_names "$examples/go/README.md"
finish_binding

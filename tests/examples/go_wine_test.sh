#!/usr/bin/env bash
# The Go module on Windows, under Wine: its command, cross-built with cgo and
# mingw-w64 (GOOS=windows), loads varnet.dll with LoadLibraryW, beside the
# program and by the path given, and decodes each corpus table by the table
# call as varnet-query.exe --table gives it; the machine's answers are the
# tool's too.
# Usage: go_wine_test.sh BUILD_FOLDER x64|x86 CORPUS
set -u
build=$(realpath "$1") arch=$2 corpus=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
. "$here/../windows/pe_wine.sh"
require_command go "Debian package golang-go"
require_command python3 "Debian package python3"
case $arch in
  x64) goarch=amd64 cc=x86_64-w64-mingw32-gcc ;;
  x86) goarch=386 cc=i686-w64-mingw32-gcc ;;
esac
require_command "$cc" "Debian package gcc-mingw-w64"
work=$(mktemp -d /tmp/varnet-go-wine-XXXXXX)
trap 'rm -rf "$work"' EXIT
(cd "$examples/go" && GOPROXY=off GOFLAGS=-buildvcs=false GOCACHE="$work/go-cache" GOPATH="$work/go-path" \
  GOTOOLCHAIN=local CGO_ENABLED=1 GOOS=windows GOARCH=$goarch CC=$cc go build -o "$work/varnet.exe" ./cmd/varnet) \
  >"$work/log" 2>&1 || { cat "$work/log"; fail "go build for windows/$goarch"; finish; exit 1; }
cp "$build/varnet.dll" "$build/varnet-query.exe" "$work/"
start_wine_prefix "$work/varnet.exe"
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"' EXIT
cd "$work" || exit 1
# Wine's programs write to a file, not a pipe.
run() { $wine "$@" >"$work/out" 2>"$work/err"; tr -d '\r' <"$work/out"; }
fields=$(run varnet-query.exe --list-fields)
bad=0
for table in "$corpus"/*.rsmb; do
  cp "$table" "$work/table.rsmb"
  want=$(run varnet-query.exe --table table.rsmb --json | python3 -c '
import json, sys
record = json.load(sys.stdin)
lines = ["vendor: " + record["vendorAnswer"], "model: " + record["modelAnswer"]]
for name in sys.argv[1:]:
    if name.startswith("hardwareId"):
        value = record["hardwareIds"][int(name[10:])]
    else:
        value = "" if record[name] is None else str(record[name])
    lines.append(name + ":" + (" " + value if value else ""))
print("\n".join(lines))' $fields)
  got=$(run varnet.exe -table table.rsmb)
  [ "$got" = "$want" ] || { bad=$((bad + 1)); echo "differs: $(basename "$table")"; diff <(echo "$want") <(echo "$got") | head -n 6; }
done
if [ "$bad" = 0 ]; then pass "windows/$goarch: every corpus table by the table call, as varnet-query.exe gives it"
else fail "windows/$goarch: $bad corpus tables differ"; fi
expect_output "windows/$goarch: this machine's answers, varnet.dll beside the program" \
  "$(run varnet-query.exe | head -n 2 | sed 's/"//g')" sh -c "$(declare -f run); wine='$wine' work='$work'; run varnet.exe | head -n 2"
mkdir "$work/lib" && mv "$work/varnet.dll" "$work/lib/"
expect_output "windows/$goarch: the path given" "vendor: Kestrel Firmware" \
  sh -c "$(declare -f run); wine='$wine' work='$work'; cp '$examples/kestrel-k14.rsmb' sample.rsmb; run varnet.exe -library 'lib\\varnet.dll' -table sample.rsmb | head -n 1"
finish

#!/usr/bin/env bash
# The Java binding (examples/java): the jar built with javac and jar against
# Debian's JNA, the module dev.varnet in it; its checks (VarnetTest), then its
# main against varnet-query on the corpus tables (native_bindings.sh), the
# library found beside the jar, in the install the jar lies in
# (share/java/), through VARNET_LIBRARY and the system's search, and a
# library older than the table interface named.
# Usage: java_test.sh LIBRARY BUILD_DIR VARNET_QUERY CORPUS_DIR
set -u
library=$1 build=$2 tool=$3 corpus=$4
. "$(dirname "$0")/native_bindings.sh"
require_command javac "Debian package default-jdk-headless"
jna=/usr/share/java/jna.jar
[ -f "$jna" ] || skip_or_fail "needs $jna (Debian package libjna-java)"
source_dir=$examples/java/src
version=$(project_version)
jar=$work/varnet-$version.jar
{
  javac --release 11 -Xlint:all,-requires-automatic -Werror -d "$work/classes" -p "$jna" \
    $(find "$source_dir/main" -name '*.java') &&
    jar --create --file "$jar" --main-class dev.varnet.Varnet --module-version "$version" -C "$work/classes" . &&
    javac --release 11 -Xlint:all -Werror -d "$work/test" -cp "$work/classes:$jna" \
      "$source_dir/test/java/dev/varnet/VarnetTest.java"
} >"$work/log" 2>&1 || { fail "javac"; cat "$work/log"; }
expect_output "the jar is the module dev.varnet $version" "dev.varnet@$version" \
  sh -c 'jar --describe-module --file "$0" | head -n 1 | sed "s/ .*//"' "$jar"
expect_output "Varnet.VERSION is the project's" "$version" \
  sed -n 's/.*String VERSION = "\(.*\)";/\1/p' "$source_dir/main/java/dev/varnet/Varnet.java"
checks() { "$@" 2>&1 | grep -av '^ok: '; }
expect_output "VarnetTest" "all passed" checks env VARNET_LIBRARY="$work/libvarnet.so.1" \
  java -cp "$work/classes:$work/test:$jna" dev.varnet.VarnetTest "$sample" "$work/field-list"
cp "$sample" "$work/sample.rsmb"
if $as_root; then
  for who in root user; do
    runner=()
    [ "$who" = user ] && runner=("${user[@]}")
    expect_output "VarnetTest, the sample served, as $who" "all passed" checks serve_table "$work/sample.rsmb" \
      "${runner[@]}" env VARNET_LIBRARY="$work/libvarnet.so.1" java -Dvarnet.servedSample=1 \
      -cp "$work/classes:$work/test:$jna" dev.varnet.VarnetTest "$work/sample.rsmb"
  done
fi

# The library beside the jar.
check_corpus java -p "$jar:$jna" -m dev.varnet

mkdir -p "$work/install/share/java" "$work/install/lib" "$work/decoy" "$work/system"
cp "$jar" "$work/install/share/java/" && cp "$library" "$work/install/lib/libvarnet.so.1"
cp "$jar" "$work/system/"
: >"$work/decoy/libvarnet.so.1"
want_first=$(printf 'vendor: %s\nmodel: %s' "$sample_vendor" "$sample_model")
first_two() { "$@" 2>&1 | head -n 2; }
expect_output "the library in the install the jar lies in" "$want_first" first_two env LD_LIBRARY_PATH="$work/decoy" \
  java -p "$work/install/share/java/varnet-$version.jar:$jna" -m dev.varnet --table "$sample"
expect_output "VARNET_LIBRARY" "$want_first" first_two env VARNET_LIBRARY="$library" \
  java -p "$work/system/varnet-$version.jar:$jna" -m dev.varnet --table "$sample"
expect_output "the system's search" "$want_first" first_two env LD_LIBRARY_PATH="$(dirname "$library")" \
  java -p "$work/system/varnet-$version.jar:$jna" -m dev.varnet --table "$sample"
no_library java -p "$work/system/varnet-$version.jar:$jna" -m dev.varnet
write_old_library "$work/old" 1.1
expect_failure "a library older than the table interface says so" "older than 1.4.0" \
  env VARNET_LIBRARY="$work/old/libvarnet.so.1" java -p "$work/system/varnet-$version.jar:$jna" -m dev.varnet \
  --table "$sample"
readme_names "$examples/java/README.md"
finish_binding

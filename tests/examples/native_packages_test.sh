#!/usr/bin/env bash
# The Go module, the crate and the jar that scripts/binding-packages.sh
# makes, taken in as each language's users take them, offline: the module
# fetched with go get from the folder laid out as a module proxy, the crate
# unpacked as a path dependency of a new project, the jar on the module path
# beside Debian's JNA. Each program, built outside the repository, decodes
# the sample table through its package, on the library given in
# VARNET_LIBRARY. Usage: native_packages_test.sh PACKAGE_DIR LIBRARY
set -u
packages=$(realpath "$1") library=$(realpath "$2")
. "$(dirname "$0")/common.sh"
work=$(mktemp -d /tmp/varnet-native-packages-XXXXXX)
trap 'rm -rf "$work"' EXIT
version=$(project_version)
sample=$examples/kestrel-k14.rsmb
want=$(printf '%s\n%s' "$sample_vendor" "$sample_model")
export VARNET_LIBRARY=$library

# Go: the proxy's files, then a program that requires the module.
require_command go "Debian package golang-go"
proxy=$packages/go/varnet.dev/varnet/@v
for file in list "v$version.info" "v$version.mod" "v$version.zip"; do
  if [ -f "$proxy/$file" ]; then pass "go: $file"; else fail "go: no $proxy/$file"; fi
done
mkdir "$work/go-app"
cat >"$work/go-app/main.go" <<'GO'
package main

import (
	"fmt"
	"os"

	"varnet.dev/varnet"
)

func main() {
	bytes, _ := os.ReadFile(os.Args[1])
	table, err := varnet.OpenTable(bytes)
	if err != nil {
		fmt.Println(err)
		os.Exit(1)
	}
	defer table.Close()
	fmt.Printf("%s\n%s\n", table.Vendor(), table.Model())
}
GO
go_app() {
  cd "$work/go-app" &&
    export GOPROXY="file://$packages/go" GOSUMDB=off GOFLAGS=-mod=mod GOCACHE="$work/go-cache" \
      GOPATH="$work/go-path" GOTOOLCHAIN=local &&
    go mod init example.com/app >/dev/null 2>&1 && go get "varnet.dev/varnet@v$version" >/dev/null 2>&1 &&
    go build -o app . && ./app "$sample"
}
expect_output "go: go get varnet.dev/varnet@v$version from the proxy folder, a program decodes a table" "$want" go_app

# Rust: the .crate's files, then a project that depends on it unpacked.
require_command cargo "Debian package cargo"
crate=$packages/varnet-$version.crate
files=$(tar tzf "$crate" 2>/dev/null | sort | tr '\n' ' ')
expect_output "rust: the crate's files" "varnet-$version/Cargo.lock varnet-$version/Cargo.toml \
varnet-$version/Cargo.toml.orig varnet-$version/LICENSE varnet-$version/README.md \
varnet-$version/examples/varnet.rs varnet-$version/rustfmt.toml varnet-$version/src/decode.rs \
varnet-$version/src/lib.rs varnet-$version/src/names.rs varnet-$version/src/native.rs \
varnet-$version/tests/library.rs " echo "$files"
mkdir -p "$work/rust-app/src" && tar xzf "$crate" -C "$work"
cat >"$work/rust-app/Cargo.toml" <<TOML
[package]
name = "app"
version = "0.1.0"
edition = "2021"

[dependencies]
varnet = { path = "../varnet-$version" }
TOML
cat >"$work/rust-app/src/main.rs" <<'RUST'
fn main() {
    let bytes = std::fs::read(std::env::args().nth(1).unwrap()).unwrap();
    let table = varnet::Table::from_bytes(&bytes).unwrap();
    println!("{}\n{}", table.vendor(), table.model());
}
RUST
expect_output "rust: a project depending on the crate decodes a table" "$want" \
  sh -c 'cd "$0" && CARGO_TARGET_DIR="$0/target" cargo run --offline --quiet -- "$1"' "$work/rust-app" "$sample"

# Java: the jar's module and POM, then a program on the module path.
require_command javac "Debian package default-jdk-headless"
jar=$packages/varnet-$version.jar jna=/usr/share/java/jna.jar
expect_output "java: the jar is the module dev.varnet@$version, requiring com.sun.jna" \
  "dev.varnet@$version exports dev.varnet requires com.sun.jna" \
  sh -c 'jar --describe-module --file "$0" | grep -v "java.base\|^$\|main-class" | sed "s/ jar:.*//" | tr "\n" " " | sed "s/ $//"' "$jar"
expect_output "java: the POM names dev.varnet:varnet:$version and JNA" "ok" sh -c '
  grep -q "<groupId>dev.varnet</groupId>" "$0" && grep -q "<version>$1</version>" "$0" &&
    grep -q "<artifactId>jna</artifactId>" "$0" && unzip -p "$2" META-INF/maven/dev.varnet/varnet/pom.xml | cmp -s - "$0" &&
    echo ok' "$packages/varnet-$version.pom" "$version" "$jar"
mkdir -p "$work/java-app/app"
cat >"$work/java-app/module-info.java" <<'JAVA'
module app { requires dev.varnet; }
JAVA
cat >"$work/java-app/app/App.java" <<'JAVA'
package app;

public final class App {
    public static void main(String[] args) throws Exception {
        try (dev.varnet.DeviceTable table = dev.varnet.Varnet.openTable(java.nio.file.Files.readAllBytes(java.nio.file.Paths.get(args[0])))) {
            new java.io.PrintStream(System.out, true, "UTF-8").println(table.vendor() + "\n" + table.model());
        }
    }
}
JAVA
expect_output "java: a module requiring dev.varnet decodes a table" "$want" sh -c '
  javac -d "$0/classes" -p "$1:$2" "$0/module-info.java" "$0/app/App.java" &&
    java -p "$0/classes:$1:$2" -m app/app.App "$3"' "$work/java-app" "$jar" "$jna" "$sample"
finish

#!/usr/bin/env bash
# varnet.lib as an MSVC project takes it: a C program compiled for the MSVC
# ABI (clang) and linked by lld-link against it alone imports the six
# functions by name from varnet.dll, and nothing else.
# Usage: msvc_link_test.sh VARNET_LIB HEADER_FOLDER x86|x64|arm64
set -u
lib=$1 include=$2 arch=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
case $arch in
  x86) target=i686-pc-windows-msvc ;;
  x64) target=x86_64-pc-windows-msvc ;;
  arm64) target=aarch64-pc-windows-msvc ;;
  *) echo "usage: msvc_link_test.sh VARNET_LIB HEADER_FOLDER x86|x64|arm64" >&2; exit 2 ;;
esac
require_command clang "Debian package clang"
require_command lld-link "Debian package lld"
require_command llvm-readobj "Debian package llvm"

work=$(mktemp -d /tmp/varnet-msvc-link-XXXXXX)
trap 'rm -rf "$work"' EXIT
clang --target=$target -c -O1 -Wall -Werror -I"$include" "$here/msvc_link.c" -o "$work/program.obj" &&
  lld-link /nologo /nodefaultlib /entry:msvc_link_entry /subsystem:console /machine:$arch \
    /out:"$work/program.exe" "$work/program.obj" "$lib" || { echo "FAILED: lld-link against $lib"; exit 1; }
imports=$(llvm-readobj --coff-imports "$work/program.exe" |
  awk '/^ *Name:/ {dll=$2} /^ *Symbol:/ {print dll, $2}' | LC_ALL=C sort | tr '\n' ' ')
expected="varnet.dll CloseDeviceTable varnet.dll GetDeviceField varnet.dll GetDeviceModel varnet.dll GetDeviceVendor varnet.dll GetTableField varnet.dll OpenDeviceTable "
if [ "$imports" = "$expected" ]; then
  echo "varnet.lib ($arch): the program imports the six functions from varnet.dll"
else
  echo "FAILED: the program linked against varnet.lib ($arch) imports: $imports"
  exit 1
fi

#!/usr/bin/env bash
# varnet-query.exe under Wine: paths outside the ANSI code page, --encoding
# against the code page Wine takes from LANG, varnet.dll from the program's
# own folder only and the system's words when it cannot be loaded, -V, the
# console's code page given back, unwritable output, --save-table, the
# installed man page.
# The ARM64 tool runs under Debian's arm64 Wine in qemu-user, as the ARM64
# DLL's test does (wine_test.sh), without the console case (its probe would
# need an ARM64 C runtime) and with the test of its own printf.
# Usage: tool_wine_test.sh BUILD_FOLDER x86|x64|arm64 [CMAKE]
set -u
build=$1 arch=${2:-x86} cmake=${3:-cmake}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"

case $arch in
  x86)
    require_command wine "Debian packages wine and wine32:i386"
    wine=wine wineserver=wineserver winearch=win32 cc=i686-w64-mingw32-gcc
    ;;
  x64)
    # Debian installs wine64 outside the PATH.
    wine=$(command -v wine64 || echo /usr/lib/wine/wine64) wineserver=wineserver winearch=win64
    cc=x86_64-w64-mingw32-gcc
    require_command "$wine" "Debian package wine64"
    ;;
  arm64)
    bin=/opt/varnet-wine-arm64/usr/lib/wine
    require_command qemu-aarch64 "Debian package qemu-user"
    [ -x "$bin/wine64-preloader" ] || skip_or_fail "needs the arm64 Wine in $bin (scripts/install-wine-arm64.sh)"
    wine="qemu-aarch64 -L / $bin/wine64" wineserver=$bin/wineserver winearch=win64 cc=
    ;;
  *) echo "usage: tool_wine_test.sh BUILD_FOLDER x86|x64|arm64" >&2; exit 2 ;;
esac
if [ -n "$cc" ]; then
  require_command script "Debian package bsdutils"
  require_command "$cc" "Debian package gcc-mingw-w64"
fi

# No Mono or Gecko: nothing here needs them, and their installers want a display.
export WINEPREFIX=$(mktemp -d /tmp/varnet-wine-XXXXXX) WINEARCH=$winearch WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d /tmp/varnet-tool-XXXXXX)
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"' EXIT
LANG=en_US.UTF-8 $wine wineboot -i >/dev/null 2>&1

sample=$here/../../examples/kestrel-k14.rsmb
unicode_name="$work/таблица 表.rsmb"  # neither Cyrillic nor CJK is in code page 1252
cp "$sample" "$unicode_name"
mkdir "$work/alone" "$work/console"
cp "$build/varnet-query.exe" "$work/alone/"
cp "$build/varnet-query.exe" "$build/varnet.dll" "$work/console/"
# A probe that prints the console's output code page (no spaces: the
# terminal Wine drives draws them as cursor moves).
if [ -n "$cc" ]; then
  printf '%s\n' '#include <stdio.h>' '#include <windows.h>' \
    'int main(void) { printf("codepage=%u\n", GetConsoleOutputCP()); return 0; }' >"$work/probe.c"
  "$cc" -o "$work/console/probe.exe" "$work/probe.c" || skip_or_fail "cannot build the probe"
fi

passed=0
failed=0
# expect NAME STATUS WANTED LANG COMMAND...: runs COMMAND in the build folder
# with LANG, and wants its exit status and WANTED within stdout and stderr.
expect() {
  local name=$1 status=$2 want=$3 lang=$4
  shift 4
  local got rc
  got=$(cd "$build" && LANG=$lang "$@" 2>&1 | tr -d '\r'; exit "${PIPESTATUS[0]}")
  rc=$?
  if [ "$rc" = "$status" ] && [[ $got == *"$want"* ]]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name: wanted status $status and '$want', got status $rc and:"
    printf '%s\n' "$got"
    failed=$((failed + 1))
  fi
}

tool="$wine varnet-query.exe"
# The sample's texts are UTF-8: "Café" is C3 A9 after "Caf".
expect "ansi by default (1252)" 0 'systemProductName: "Kestrel K14 CafÃ©"' en_US.UTF-8 \
  $tool --table "$sample"
expect "ansi by default (932)" 0 'systemProductName: "Kestrel K14 Cafﾃｩ"' ja_JP.UTF-8 \
  $tool --table "$sample"
expect "--field, ansi by default (1251)" 0 'Kestrel K14 CafГ©' ru_RU.UTF-8 \
  $tool --table "$sample" --field systemProductName
expect "--encoding ansi" 0 'systemProductName: "Kestrel K14 CafÃ©"' en_US.UTF-8 \
  $tool --table "$sample" --encoding ansi
expect "--encoding utf-8" 0 'systemProductName: "Kestrel K14 Café"' en_US.UTF-8 \
  $tool --table "$sample" --encoding utf-8
expect "--encoding utf-8 --json" 0 '"modelAnswer": "Kestrel K14 Café"' ja_JP.UTF-8 \
  $tool --table "$sample" --json --encoding utf-8
expect "unknown encoding" 2 "unknown encoding 'cp1252'" en_US.UTF-8 \
  $tool --table "$sample" --encoding cp1252
expect "--help names the code page" 0 'the ANSI code page, as varnet.dll' en_US.UTF-8 $tool --help

expect "a path outside the ANSI code page" 0 'systemProductName: "Kestrel K14 Café"' en_US.UTF-8 \
  $tool --table "$unicode_name" --encoding utf-8
# JSON names each table by its path, as given, whatever its characters.
expect "JSON names a path outside the ANSI code page" 0 "\"table\": \"$unicode_name\"" \
  en_US.UTF-8 $tool --table "$unicode_name" --table "$sample" --field systemFamily --json
expect "a missing path names the path" 1 "varnet-query: $work/none.rsmb: " en_US.UTF-8 \
  $tool --table "$work/none.rsmb"
expect "a device is not a table" 1 'varnet-query: NUL: not a regular file' en_US.UTF-8 \
  $tool --table NUL
expect "a folder's DMI is named with its path" 1 'varnet-query: C:\windows\DMI: ' en_US.UTF-8 \
  $tool --table 'C:\windows'
expect "unwritable output" 1 'cannot write the output' en_US.UTF-8 \
  sh -c "$tool --table '$sample' >/dev/full"
expect "an escape in a path is shown escaped" 1 'varnet-query: x\u001b]0;T\u0007: ' en_US.UTF-8 \
  $tool --table $'x\e]0;T\a'

# --save-table: Wine's own table, saved, reads back as the machine's record
# (but for the path JSON names it by); a saved table is the raw table byte for
# byte, under a name outside the ANSI code page too; what cannot be replaced
# is refused and left alone.
saved_record() { # TABLE: its record, without the line of its path
  $tool --table "$1" --json | tr -d '\r' | grep -v '^  "table": '
}
same_record() { # TABLE: the machine's record and the saved one's, the same
  diff <($tool --record --json | tr -d '\r') <(saved_record "$1") && echo "same record"
}
expect "--save-table this machine's table" 0 "" en_US.UTF-8 $tool --save-table "$work/machine.rsmb"
expect "the saved table's record is the machine's" 0 "same record" en_US.UTF-8 \
  same_record "$work/machine.rsmb"
expect "--save-table with --table" 0 "" en_US.UTF-8 \
  $tool --table "$sample" --save-table "$work/saved таблица.rsmb"
expect "the saved table is the raw table" 0 "same bytes" en_US.UTF-8 \
  sh -c "cmp '$sample' '$work/saved таблица.rsmb' && echo 'same bytes'"
expect "--save-table NUL is refused" 1 'varnet-query: NUL: not a regular file' en_US.UTF-8 \
  $tool --table "$sample" --save-table NUL
expect "--save-table over a folder is refused" 1 "varnet-query: $work/alone: is a folder" \
  en_US.UTF-8 $tool --save-table "$work/alone"
expect "--save-table into a missing folder names the path" 1 \
  "varnet-query: $work/none/t.rsmb: path not found" en_US.UTF-8 \
  $tool --save-table "$work/none/t.rsmb"
expect "no partial file is left" 0 "" en_US.UTF-8 \
  sh -c "! ls -A '$work' '$work/alone' | grep -F .partial-"

version=$(cd "$build" && $tool -V | head -n 1 | tr -d '\r')
expect "-V names the DLL and its version" 0 \
  "library: Z:${build//\//\\}\\varnet.dll (version ${version#varnet-query })" en_US.UTF-8 $tool -V

# Run from the build folder, which holds a varnet.dll: the copy without one
# beside it must not take that one, nor one from the search path. A failed
# load gives the system's words (Wine's here), the file in them named.
alone_dll="Z:${work//\//\\}\\alone\\varnet.dll"
expect "no varnet.dll beside it" 1 \
  "cannot load varnet.dll beside this program ($alone_dll): module not found (error 126)" \
  en_US.UTF-8 $wine "$work/alone/varnet-query.exe"
echo "not a DLL" >"$work/alone/varnet.dll"
expect "a varnet.dll that is none" 1 "($alone_dll): bad EXE format for varnet.dll (error 193)" \
  en_US.UTF-8 $wine "$work/alone/varnet-query.exe"
cp "$build/varnet.dll" "$work/alone/"
expect "varnet.dll beside it" 0 'vendor: "' en_US.UTF-8 $wine "$work/alone/varnet-query.exe"

# On a console (script gives Wine a terminal), the tool switches the output
# code page to UTF-8 and must switch it back.
on_console() {
  (cd "$work/console" && script -qec "$wine cmd /c \"chcp 850 >nul & $*\"" /dev/null) |
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r' | grep -a 'codepage=' | tr '\n' ' '
}
if [ -n "$cc" ]; then
  expect "console code page restored" 0 'codepage=850 codepage=850 codepage=850 ' en_US.UTF-8 \
    on_console 'probe.exe & varnet-query.exe -V >nul & probe.exe & varnet-query.exe --bogus 2>nul & probe.exe'
fi

# The ARM64 tool's own printf (tools/runtime/c_runtime_win_arm64.cpp).
if [ "$arch" = arm64 ]; then
  expect "printf: the conversions it prints" 0 '[text] [0] [-2147483648] [42] [%] [(null)] []' \
    en_US.UTF-8 $wine arm64_printf_test.exe
  expect "printf: to stderr" 0 'file:-7: end' en_US.UTF-8 $wine arm64_printf_test.exe
  expect "printf: a conversion it does not print ends the process" 3 \
    'varnet-query: this build cannot print the format "%u' en_US.UTF-8 $wine arm64_printf_test.exe x
fi

# The zips carry the man page as it is.
if "$cmake" --install "$build" --prefix "$work/install" >/dev/null &&
  cmp -s "$work/install/share/man/man1/varnet-query.1" "$here/../../tools/varnet-query/varnet-query.1"; then
  passed=$((passed + 1))
else
  echo "FAILED: the install holds no share/man/man1/varnet-query.1 as the source has it"
  failed=$((failed + 1))
fi

echo "tool under wine ($arch): $passed passed, $failed failed"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# varnet.dll under Wine: a host loads it, asks both questions and a few
# fields by name and by ordinal, unloads and loads it again. Wine builds its firmware table from
# /sys/class/dmi/id, which each case fills in a private mount namespace, and
# takes its ANSI code page from LANG. The 32-bit DLL runs in a 32-bit prefix,
# the 64-bit one under wine64 in a 64-bit prefix, the ARM64 one under
# Debian's arm64 wine64 run by qemu-user (scripts/install-wine-arm64.sh).
# Usage: wine_test.sh BUILD_FOLDER x86|x64|arm64
set -u
build=$1 arch=${2:-x86}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"

case $arch in
  x86)
    require_command wine "Debian packages wine and wine32:i386"
    wine=(wine) wineserver=wineserver winearch=win32
    ;;
  x64)
    # Debian installs wine64 outside the PATH.
    wine=("$(command -v wine64 || echo /usr/lib/wine/wine64)") wineserver=wineserver winearch=win64
    require_command "${wine[0]}" "Debian package wine64"
    ;;
  arm64)
    # Its wineserver and the wine64-preloader that starts each process are
    # scripts that run the arm64 programs under qemu-aarch64 too.
    bin=/opt/varnet-wine-arm64/usr/lib/wine
    require_command qemu-aarch64 "Debian package qemu-user"
    [ -x "$bin/wine64-preloader" ] || skip_or_fail "needs the arm64 Wine in $bin (scripts/install-wine-arm64.sh)"
    wine=(qemu-aarch64 -L / "$bin/wine64") wineserver=$bin/wineserver winearch=win64
    ;;
  *) echo "usage: wine_test.sh BUILD_FOLDER x86|x64|arm64" >&2; exit 2 ;;
esac
can_fake_firmware || skip_or_fail "needs root and unshare to feed firmware values to Wine"

# No Mono or Gecko: nothing here needs them, and their installers want a display.
export WINEPREFIX=$(mktemp -d /tmp/varnet-wine-XXXXXX) WINEARCH=$winearch WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d /tmp/varnet-dmi-XXXXXX)
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"' EXIT
"${wine[@]}" wineboot -i >/dev/null 2>&1

unknown=554e4b4e4f574e
pc=5043
# Wine reads at most 127 bytes of each value: a longer one is cut there, in
# this case between the two bytes of a double "é" in code page 1252.
long_vendor=$(printf '41%.0s' {1..126})e9e9$(printf '42%.0s' {1..72})
long_model=$(printf '62%.0s' {1..127})
# name | LANG | bios_vendor hex | product_name hex | expected vendor | expected model | load
# cycles | hardwareId9 (the maker and the model, hashed as their UTF-16 text)
cases="
ascii|en_US.UTF-8|41636d6520436f7270|526f616472756e6e65722039|41636d6520436f7270|526f616472756e6e65722039|100|30353532363439612d346335332d353935652d393762302d656163383838316438396134
cp1252|en_US.UTF-8|536f6369e974e92080|4d6f64e86c6520fc|536f6369c3a974c3a920e282ac|4d6f64c3a86c6520c3bc|3|61643362373137372d396435632d356639322d613936362d653965396566636563636663
cp932|ja_JP.UTF-8|93fa967b93648b43|c3bdc48b40|e697a5e69cace99bbbe6b097|efbe83efbdbdefbe84e6a99f|3|64633130333230662d396435302d353263652d616162642d653163636633303661333566
cp1251|ru_RU.UTF-8|cfeeebfc20c1fef0ee|cfeeebfc|d09fd0bed0bbd18c20d091d18ed180d0be|d09fd0bed0bbd18c|3|39306332363962382d306236312d356333382d383239352d396531616332313832336135
empty|en_US.UTF-8|||$unknown|$pc|3|
long|en_US.UTF-8|$long_vendor|$long_model|${long_vendor:0:252}c3a9|$long_model|3|36643335633334392d613436612d356339362d623839352d373537363632373334333034
"
passed=0
failed=0
while IFS='|' read -r name lang vendor model wantVendor wantModel cycles hardwareId9; do
  [ -n "$name" ] || continue
  values="$work/$name"
  write_dmi_values "$values" "bios_vendor=$vendor" "product_name=$model" \
    "sys_vendor=4f74686572" "board_vendor=426f617264"
  # The fields are the same texts, without the defaults; the maker "Other"
  # has hardwareId14 d66872f2-cc9f-5ea4-b2a2-b60f8a33101d.
  fields=("biosVendor=${vendor:+$wantVendor}" "systemProductName=${model:+$wantModel}"
    "systemManufacturer=4f74686572" "source=7461626c65" "computerMaker=4f74686572"
    "computerModel=${model:+$wantModel}" "hardwareId9=$hardwareId9"
    "hardwareId14=64363638373266322d636339662d356561342d623261322d623630663861333331303164")
  if (cd "$build" && LANG=$lang with_dmi_id "$values" "${wine[@]}" wine_host.exe "$wantVendor" "$wantModel" "$cycles" "${fields[@]}"); then
    passed=$((passed + 1))
  else
    echo "FAILED: case $name (LANG=$lang)"
    failed=$((failed + 1))
  fi
done <<< "$cases"
# Wine's own view of two loads: varnet.dll as a native module, the second
# time relocated, away from the base the host reserved.
bases=$(cd "$build" && WINEDEBUG=+loaddll with_dmi_id "$work/ascii" "${wine[@]}" wine_host.exe \
  41636d6520436f7270 526f616472756e6e65722039 2 2>&1 | tr -d '\r' |
  sed -n 's/.*Loaded L".*varnet\.dll" at \([0-9A-Fa-f]*\): native$/\1/p' | sort -u | wc -l)
if [ "$bases" = 2 ]; then
  passed=$((passed + 1))
else
  echo "FAILED: +loaddll shows varnet.dll loaded as native at $bases bases, not 2"
  failed=$((failed + 1))
fi
# The identity fields: a maker named as a person names it, a model through
# the ANSI code page, and what kind of computer; a virtual machine's.
hex() { printf '%b' "$1" | od -An -v -tx1 | tr -d ' \n'; }
identity_case() {  # NAME SYS_VENDOR PRODUCT CHASSIS_TYPE MAKER MODEL VIRTUALIZATION KIND ONE_LINE
  local values="$work/$1"
  write_dmi_values "$values" "bios_vendor=$(hex Acme)" "sys_vendor=$(hex "$2")" \
    "product_name=$(hex "$3")" "chassis_type=$(hex "$4")"
  if (cd "$build" && LANG=en_US.UTF-8 with_dmi_id "$values" "${wine[@]}" wine_host.exe "$(hex Acme)" \
    "$(hex "$6")" 2 "computerMaker=$(hex "$5")" "computerModel=$(hex "$6")" \
    "virtualization=$(hex "$7")" "computerKind=$(hex "$8")" "identitySource=$(hex table)" \
    "computerName=$(hex "$9")"); then
    passed=$((passed + 1))
  else
    echo "FAILED: identity case $1"
    failed=$((failed + 1))
  fi
}
identity_case maker "Dell Inc." 'XPS 13 Caf\xe9' 10 Dell 'XPS 13 Caf\xc3\xa9' none laptop \
  'Dell XPS 13 Caf\xc3\xa9'
identity_case vm QEMU "Standard PC (Q35 + ICH9, 2009)" 1 QEMU "Standard PC (Q35 + ICH9, 2009)" qemu vm \
  "QEMU Standard PC (Q35 + ICH9, 2009)"
identity_case server "Dell Inc." "PowerEdge R630" 7 Dell "PowerEdge R630" none server \
  "Dell PowerEdge R630"
identity_case named "HP" "HP EliteBook 820 G4" 10 HP "HP EliteBook 820 G4" none laptop \
  "HP EliteBook 820 G4"
# varnet-query.exe loads the DLL beside it like any host.
expect_output() {
  local name=$1 want=$2
  shift 2
  local got
  got=$(cd "$build" && "$@" 2>&1 | tr -d '\r')
  if [[ $got == *"$want"* ]]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name: wanted '$want' in:"
    printf '%s\n' "$got"
    failed=$((failed + 1))
  fi
}
values="$work/ascii"
expect_output "varnet-query.exe answers" $'vendor: "Acme Corp"\nmodel: "Roadrunner 9"' \
  with_dmi_id "$values" "${wine[@]}" varnet-query.exe
expect_output "varnet-query.exe --record" 'systemManufacturer: "Other"' \
  with_dmi_id "$values" "${wine[@]}" varnet-query.exe --record
expect_output "varnet-query.exe --field, through the DLL" 'Roadrunner 9' \
  with_dmi_id "$values" "${wine[@]}" varnet-query.exe --field systemProductName
expect_output "varnet-query.exe --table" '"modelAnswer": "Kestrel K14 Caf' \
  "${wine[@]}" varnet-query.exe --table "$here/../../examples/kestrel-k14.rsmb" --json
echo "wine ($arch): $passed passed, $failed failed"
[ "$failed" = 0 ]

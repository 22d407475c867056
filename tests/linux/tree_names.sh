#!/usr/bin/env bash
# The names, kind and hypervisor of boards made here with dtc: a
# Chromebook whose compatible names Google, a phone, a board with no model,
# a KVM guest's hypervisor node and a QEMU fw-cfg node. varnet-query
# --table TREE.dtb and the library, with the tree served as the kernel shows
# it (serve-table.sh), must give the same fields, and those expected.
# Usage: tree_names.sh VARNET_QUERY; VARNET_RUN_PREFIX runs a tool built for
# another machine.
set -u
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
query=("${emulator[@]}" "$1")
export LD_LIBRARY_PATH="$(cd "$(dirname "$1")" && pwd)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command dtc "Debian package device-tree-compiler"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a device tree"
work=$(mktemp -d /tmp/varnet-tree-names-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
fields=(computerMaker computerModel computerKind virtualization)

# Usage: board NAME DTS_BODY MAKER MODEL KIND VIRTUALIZATION
passed=0 failed=0
board() {
  printf '/dts-v1/;\n/ {\n%s\n};\n' "$2" | dtc -q -I dts -O dtb -o "$work/$1.dtb" - || exit 1
  local want got library field
  want=$(printf '%s\n' "$3" "$4" "$5" "$6")
  got=$(for field in "${fields[@]}"; do "${query[@]}" --table "$work/$1.dtb" --field $field; done)
  library=$(unshare -m bash -c '. "$1" && tree=$2 && shift 2
    mount -t tmpfs -o mode=755 none /sys/firmware && write_sysfs_tree "$tree" /sys/firmware &&
      mount -t tmpfs -o mode=755 none /sys/class || exit 1
    for field in computerMaker computerModel computerKind virtualization; do "$@" --field $field; done' \
    _ "$here/../../tools/serve-table/serve-table.sh" "$work/$1.dtb" "${query[@]}")
  if [ "$got" = "$want" ] && [ "$library" = "$want" ]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $1: wanted $(echo $want | tr '\n' '|'), varnet-query --table gave" \
      "$(echo $got | tr '\n' '|'), the library served $(echo $library | tr '\n' '|')"
    failed=$((failed + 1))
  fi
}
board chromebook '	model = "Acer Chromebook R13 (MT8173)";
	compatible = "google,elm-rev8", "google,elm", "mediatek,mt8173";' \
  Acer "Acer Chromebook R13" laptop none
board chromebook-tablet '	model = "Google Scarlet";
	compatible = "google,scarlet-rev15-sku7", "google,scarlet", "rockchip,rk3399";' \
  Google "Google Scarlet" tablet none
board phone '	model = "Zed Phone 2";
	compatible = "zed,phone-2", "qcom,msm8916";' \
  zed "Zed Phone 2" handset none
board no-model '	compatible = "friendlyarm,nanopi-r4s", "rockchip,rk3399";' \
  FriendlyARM nanopi-r4s embedded none
board kvm-guest '	model = "linux,dummy-virt";
	compatible = "linux,dummy-virt";
	hypervisor { compatible = "linux,kvm"; };' \
  KVM linux,dummy-virt vm kvm
board qemu-virt '	model = "linux,dummy-virt";
	compatible = "linux,dummy-virt";
	fw-cfg@9020000 { compatible = "qemu,fw-cfg-mmio"; };' \
  QEMU linux,dummy-virt vm qemu
board chassis-said '	model = "Zed Phone 3";
	compatible = "zed,phone-3", "qcom,msm8916";
	chassis-type = "tablet";' \
  zed "Zed Phone 3" tablet none
echo "boards' names against what they should be: $passed passed, $failed failed"
[ "$failed" = 0 ]

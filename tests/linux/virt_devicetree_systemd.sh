#!/usr/bin/env bash
# The hypervisor that a device tree shows, against Debian's arm64
# `systemd-detect-virt --vm` under qemu-aarch64 (scripts/install-systemd-arm64.sh),
# which reads the tree served as /proc/device-tree in a private mount
# namespace, with this machine's DMI files hidden. For trees made here with
# dtc at the edges of its rules: varnet-query --table TREE.dtb, and the
# library with the same tree served as the kernel shows it
# (serve-table.sh's layout), must give systemd's word; a virtual machine's
# kind is "vm". The POWER partition's rule, which systemd's arm64 build
# lacks, is pinned to what its POWER build says.
# Usage: virt_devicetree_systemd.sh VARNET_QUERY; VARNET_RUN_PREFIX runs a
# tool built for another machine.
set -u
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
query=("${emulator[@]}" "$1")
export LD_LIBRARY_PATH="$(cd "$(dirname "$1")" && pwd)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
arm64=/opt/varnet-systemd-arm64
require_command dtc "Debian package device-tree-compiler"
require_command qemu-aarch64 "Debian package qemu-user"
[ -x "$arm64/usr/bin/systemd-detect-virt" ] ||
  skip_or_fail "needs the arm64 systemd-detect-virt in $arm64 (bash scripts/install-systemd-arm64.sh)"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a device tree"
work=$(mktemp -d /tmp/varnet-virt-tree-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"

# Usage: tree NAME DTS_BODY: the root's properties and children, into $work/NAME.dtb.
tree() {
  printf '/dts-v1/;\n/ {\n\tmodel = "Board";\n\tcompatible = "acme,board";\n%s\n};\n' "$2" |
    dtc -q -I dts -O dtb -o "$work/$1.dtb" - || exit 1
}
tree kvm 'hypervisor { compatible = "linux,kvm"; };'
tree kvm-longer 'hypervisor { compatible = "linux,kvm-2"; };'
tree xen 'hypervisor { compatible = "xen,xen-4.17", "xen,xen"; };'
tree vmware 'hypervisor { compatible = "acme,vmware"; };'
tree other 'hypervisor { compatible = "acme,hv"; };'
tree empty-compatible 'hypervisor { compatible = ""; };'
tree unit-address 'hypervisor@0 { compatible = "linux,kvm"; };'
tree fw-cfg 'fw-cfg@9020000 { compatible = "qemu,fw-cfg-mmio"; };'
tree fw-cfg-deeper 'soc { fw-cfg@9020000 { compatible = "qemu,fw-cfg-mmio"; }; };'
tree powervm 'ibm,partition-name = "lpar"; hmc-managed?;'
tree powervm-under-qemu 'ibm,partition-name = "lpar"; hmc-managed?; chosen { qemu,graphic-width = <800>; };'
echo powervm >"$work/powervm.power" && echo none >"$work/powervm-under-qemu.power"
tree partition-alone 'ibm,partition-name = "lpar";'
tree powervm-and-fw-cfg 'ibm,partition-name = "lpar"; hmc-managed?; fw-cfg { };'
tree bare 'chosen { bootargs = "quiet"; };'
printf '/dts-v1/;\n/ {\n\tcompatible = "qemu,pseries";\n};\n' | dtc -q -I dts -O dtb -o "$work/pseries.dtb" -
printf '/dts-v1/;\n/ {\n\tcompatible = "qemu,pseries-9";\n};\n' | dtc -q -I dts -O dtb -o "$work/pseries-9.dtb" -
# Xen's own guest tree, as its toolstack writes it.
printf '/dts-v1/;\n/ {\n\tmodel = "XENVM-4.17";\n\tcompatible = "xen,xenvm-4.17", "xen,xenvm";\n\thypervisor {\n\t\tcompatible = "xen,xen-4.17", "xen,xen";\n\t};\n};\n' |
  dtc -q -I dts -O dtb -o "$work/xenvm.dtb" -

# Usage: served TREE COMMAND...: COMMAND with TREE laid out under /sys/firmware
# (and /proc/device-tree in the arm64 root) and no DMI files, in a private namespace.
served() {
  unshare -m bash -c '
    . "$1" && tree=$2 arm64=$3 && shift 3
    mount -t tmpfs -o mode=755 none /sys/firmware && write_sysfs_tree "$tree" /sys/firmware &&
      mount -t tmpfs -o mode=755 none /sys/class && mount --bind /sys/firmware/devicetree/base "$arm64/proc/device-tree" &&
      { [ ! -d /sys/hypervisor ] || mount -t tmpfs none /sys/hypervisor; } || exit 1
    "$@"' _ "$here/../../tools/serve-table/serve-table.sh" "$1" "$arm64" "${@:2}"
}
passed=0 failed=0
for blob in "$work"/*.dtb; do
  name=$(basename "$blob" .dtb)
  want=$(served "$blob" qemu-aarch64 -L "$arm64" -E "LD_LIBRARY_PATH=$arm64/lib/aarch64-linux-gnu:$arm64/usr/lib/aarch64-linux-gnu" \
    "$arm64/usr/bin/systemd-detect-virt" --vm)
  tool=$("${query[@]}" --table "$blob" --field virtualization)
  kind=$("${query[@]}" --table "$blob" --field computerKind)
  library=$(served "$blob" "${query[@]}" --field virtualization)
  # systemd's POWER build alone knows a POWER partition: its arm64 build says none.
  case $name in powervm | powervm-under-qemu) [ "$want" = none ] && want=$(cat "$work/$name.power") ;; esac
  wanted_kind=vm
  [ "$want" = none ] && wanted_kind=$kind  # not judged here
  if [ -n "$want" ] && [ "$tool" = "$want" ] && [ "$library" = "$want" ] && [ "$kind" = "$wanted_kind" ]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name: systemd-detect-virt says '$want'; varnet-query --table '$tool' (kind '$kind'), the library served '$library'"
    failed=$((failed + 1))
  fi
done
echo "device trees' hypervisor against systemd-detect-virt: $passed passed, $failed failed"
[ "$failed" = 0 ]

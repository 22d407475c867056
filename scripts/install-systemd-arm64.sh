#!/usr/bin/env bash
# Debian's arm64 systemd-detect-virt, the reference for the hypervisor that
# a device tree shows (tests/linux/virt_devicetree_systemd.sh), with the
# libraries it loads, unpacked into /opt/varnet-systemd-arm64: a root of
# its own that qemu-aarch64 -L runs it in, beside the amd64 systemd.
# As root it unpacks what is missing; as a user it names it and fails.
set -euo pipefail
target=/opt/varnet-systemd-arm64
program=$target/usr/bin/systemd-detect-virt
# systemd-detect-virt, libsystemd-shared and what that links, and theirs.
packages=(systemd libsystemd-shared libc6 libacl1 libblkid1 libcap2 libcrypt1 libgcrypt20
  libgpg-error0 libip4tc2 libkmod2 liblz4-1 libmount1 libssl3 libpam0g libaudit1 libcap-ng0
  libseccomp2 libselinux1 libpcre2-8-0 libzstd1 liblzma5)
[ -x "$program" ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "Missing the arm64 systemd-detect-virt in $target; as root: bash scripts/install-systemd-arm64.sh" >&2
  exit 1
fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
  apt-get -o DPkg::Lock::Timeout=600 update -q
fi
# Unpacked beside the target and moved into place, so that a broken run
# leaves no folder that looks complete.
work=$(mktemp -d /tmp/varnet-systemd-arm64-XXXXXX)
trap 'rm -rf "$work"' EXIT
chown _apt "$work" 2>/dev/null || true  # apt downloads as _apt where it can write
(cd "$work" && apt-get download -q "${packages[@]/%/:arm64}")
mkdir "$work/root"
for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$work/root"; done
# Where the test serves a tree: the emulator finds /proc/device-tree here.
mkdir -p "$work/root/proc/device-tree"
rm -rf "$target"
mv "$work/root" "$target"
echo "arm64 systemd-detect-virt unpacked in $target"

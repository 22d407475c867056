#!/usr/bin/env bash
# Debian's arm64 Wine, for running the ARM64 DLL's test host under qemu-user
# (tests/windows/wine_test.sh arm64). Its packages cannot be installed beside
# the amd64 wine64, so they are unpacked into /opt/varnet-wine-arm64; the
# arm64 C library and libunwind they link are installed as usual. Wine starts
# its server as BIN/wineserver and each process as BIN/wine64-preloader
# BIN/wine64 ARGS, so both become scripts that go through qemu-aarch64 -L /.
# As root it installs what is missing; as a user it names it and fails.
set -euo pipefail
target=/opt/varnet-wine-arm64
bin=$target/usr/lib/wine
libraries=(libc6:arm64 libunwind8:arm64)

missing=()
for p in "${libraries[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -x "$bin/wine64-preloader" ] && exit 0
if [ "$(id -u)" != 0 ]; then
  [ -x "$bin/wine64-preloader" ] || missing+=("the arm64 Wine in $target")
  echo "Missing for the arm64 Wine: ${missing[*]}; as root: bash scripts/install-wine-arm64.sh" >&2
  exit 1
fi

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
  apt-get -o DPkg::Lock::Timeout=600 update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "${missing[@]}"
fi

# Unpacked beside the target and moved into place, so that a broken run
# leaves no folder that looks complete.
work=$(mktemp -d /tmp/varnet-wine-arm64-XXXXXX)
trap 'rm -rf "$work"' EXIT
chown _apt "$work" 2>/dev/null || true  # apt downloads as _apt where it can write
(cd "$work" && apt-get download -q wine64:arm64 libwine:arm64)
mkdir "$work/root"
for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$work/root"; done
cat >"$work/root/usr/lib/wine/wineserver" <<'SCRIPT'
#!/bin/sh
exec qemu-aarch64 -L / "$(dirname "$0")/wineserver64" "$@"
SCRIPT
cat >"$work/root/usr/lib/wine/wine64-preloader" <<'SCRIPT'
#!/bin/sh
exec qemu-aarch64 -L / "$@"
SCRIPT
chmod 755 "$work/root/usr/lib/wine/wineserver" "$work/root/usr/lib/wine/wine64-preloader"
rm -rf "$target"
mv "$work/root" "$target"
echo "arm64 Wine unpacked in $target"

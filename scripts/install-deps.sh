#!/usr/bin/env bash
# Installs what building and testing Varnet needs on Debian 12. As root it
# installs what is missing; as a user it names what to install and fails.
set -euo pipefail

# dpkg-dev: dpkg-shlibdeps, for the .debs' dependencies; lintian judges the .debs.
packages=(cmake make g++ pkg-config libgtest-dev libbenchmark-dev nlohmann-json3-dev clang libclang-rt-14-dev
  clang-format valgrind g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64
  binutils-mingw-w64-x86-64 wine wine32:i386 wine64 locales util-linux python3 mono-mcs mono-runtime
  python3-build python3-setuptools python3-wheel python3-venv  # the wheels, built offline; a venv to install one
  dmidecode hyperfine file dpkg-dev man-db lintian  # man-db: the man page's check
  fwupd  # fwupdtool hwids: the hardware IDs as fwupd computes them
  systemd  # systemd-detect-virt (under qemu-user): the virtualization field's reference
  g++-aarch64-linux-gnu qemu-user googletest  # 64-bit ARM: the cross compiler, its emulator, GoogleTest's sources
  g++-arm-linux-gnueabihf g++-riscv64-linux-gnu  # 32-bit ARM and 64-bit RISC-V: the cross compilers (qemu-user runs both)
  device-tree-compiler  # dtc: the tests' own device trees
  golang-go default-jdk-headless libjna-java  # the Go module (cgo) and the Java binding (JNA)
  lld llvm mingw-w64-common)  # the ARM64 DLL (clang, lld, llvm-dlltool, llvm-readobj, the headers); varnet.lib
# The Rust crate: Debian's cargo where no other cargo (rustup's, say) is on PATH.
command -v cargo >/dev/null 2>&1 || packages+=(cargo)
locales=(en_US.UTF-8 ja_JP.UTF-8 ru_RU.UTF-8)  # Wine's ANSI code pages 1252, 932, 1251

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
done
# The ARM64 DLL's test under arm64 Wine. As a user, what it lacks is named
# beside the rest, not instead of it.
wine_ok=true
if ! bash "$(dirname "$0")/install-wine-arm64.sh"; then
  [ "$(id -u)" != 0 ] || exit 1
  wine_ok=false
fi
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && $wine_ok && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "Missing Debian packages: ${missing[*]:-none}; missing locales: ${missing_locales[*]:-none}." >&2
  [ ${#missing[@]} -eq 0 ] || echo "As root: dpkg --add-architecture i386 && apt-get update &&" \
    "apt-get install -y ${missing[*]}" >&2
  [ ${#missing_locales[@]} -eq 0 ] ||
    echo "As root: enable ${missing_locales[*]} in /etc/locale.gen, then locale-gen" >&2
  echo "Or run bash scripts/install-deps.sh as root." >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  for l in "${missing_locales[@]}"; do
    sed -i -E "s/^# *(${l//./\\.} UTF-8)/\\1/" /etc/locale.gen
    grep -q "^${l//./\\.} UTF-8" /etc/locale.gen || echo "$l UTF-8" >> /etc/locale.gen
  done
  locale-gen
fi

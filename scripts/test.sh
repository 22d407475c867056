#!/usr/bin/env bash
# The whole test suite: installs what is missing (as root), builds the Linux
# library, the three Windows DLLs, the 64-bit ARM, 32-bit ARM and 64-bit RISC-V
# libraries and the sanitizer builds,
# and runs every test, Wine and qemu-user included. VARNET_JOBS caps the
# parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VARNET_JOBS:-$(nproc)}

bash scripts/install-deps.sh

step() { printf '\n== %s\n' "$*"; }
build_and_test() {
  local preset=$1
  shift
  step "$preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset: test"
  "$@" ctest --preset "$preset" -j "$jobs"
}

step "format"
git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run --Werror
# GetDeviceVendor and GetDeviceModel give the vendor and model answers, and
# are called so; a fuzzer's starting inputs (fuzz/) may keep the other word.
if git grep -n -i 's[e]ed' -- . ':!fuzz/'; then
  echo "FAILED: name the vendor and model answers as such (above)" && exit 1
fi
echo "format: clean"

# Built as a user or a distribution builds it, outside the presets, with the
# system compiler; warnings as errors, so that no build type warns where the
# presets' do not.
for type in Release MinSizeRel; do
  step "plain $type build"
  cmake -S . -B "build/plain-$type" -DCMAKE_BUILD_TYPE="$type" -DVARNET_BUILD_TESTS=OFF \
    -DVARNET_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build "build/plain-$type" -j "$jobs"
done

build_and_test linux
build_and_test windows-x86
build_and_test windows-x64
build_and_test windows-arm64  # under arm64 Wine, itself under qemu-user
build_and_test linux-arm64  # under qemu-user
build_and_test linux-armhf  # under qemu-user
build_and_test linux-riscv64  # under qemu-user
step "bindings: the wheels, the NuGet package, the Go module, the crate and the jar, from the builds above"
# It builds any preset it packages from that is not built above.
VARNET_JOBS=$jobs bash scripts/binding-packages.sh
skippable() { "$@" || [ $? = 77 ]; }  # a test that needs root skips as a user, saying so
skippable bash tests/examples/wheel_test.sh build/packages
skippable bash tests/examples/nuget_test.sh build/packages
# The Go module, the crate and the jar, each taken in as its users do, offline.
skippable bash tests/examples/native_packages_test.sh build/packages build/linux/libvarnet.so
build_and_test linux-asan
# ThreadSanitizer's shadow memory clashes with high-entropy address layouts.
build_and_test linux-tsan setarch "$(uname -m)" -R
step "fuzz: a short run of each target"
bash fuzz/run.sh "${VARNET_FUZZ_TIME:-60s}"
step "all tests passed"

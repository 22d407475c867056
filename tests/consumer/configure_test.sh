#!/usr/bin/env bash
# Configuring as a newcomer does: the linux preset without the tests (and so
# without the benchmarks) needs none of the test packages, and a missing
# test package fails naming the Debian package to install.
# Usage: configure_test.sh SOURCE_FOLDER
set -u
source=$1
work=$(mktemp -d /tmp/varnet-configure-XXXXXX)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
configure() { (cd "$source" && cmake --preset linux -B "$work/build-$1" "${@:2}") >"$work/log" 2>&1; }
check() {
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; sed 's/^/  /' "$work/log"; fi
}

check "the linux preset configures with -DVARNET_BUILD_TESTS=OFF and no test package" \
  'configure no-tests -DVARNET_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON'
for missing in GTest:libgtest-dev benchmark:libbenchmark-dev nlohmann_json:nlohmann-json3-dev; do
  check "without ${missing%%:*} configuring fails naming ${missing#*:}" \
    '! configure "${missing%%:*}" -DCMAKE_DISABLE_FIND_PACKAGE_${missing%%:*}=ON &&
       grep -q "install the Debian package ${missing#*:}" "$work/log"'
done
echo "configure checks: $passed passed, $failed failed"
[ "$failed" = 0 ]

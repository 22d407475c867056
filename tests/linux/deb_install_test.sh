#!/usr/bin/env bash
# Each .deb installed with dpkg -i and removed with dpkg -r on this system, as
# root, in the order of their dependencies: libvarnet1 brings the library
# into the loader's cache (dpkg's ldconfig trigger), libvarnet-dev lets a
# program build with pkg-config and find_package, varnet-tools runs; each
# removal takes its files away again. A package of that name already on the
# system is left alone (the test skips).
# Usage: deb_install_test.sh BUILD_FOLDER C_COMPILER
set -u
build=$1 compiler=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
[ "$(id -u)" = 0 ] || skip_or_fail "needs root to install packages with dpkg"
require_command cpack "Debian package cmake"
require_command dpkg "Debian package dpkg"
require_command pkg-config "Debian package pkg-config"
packages=(libvarnet1 libvarnet-dev varnet-tools)
for package in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    skip_or_fail "$package is installed on this system already; the test would replace it"
  fi
done

work=$(mktemp -d /tmp/varnet-deb-install-XXXXXX)
installed=()
cleanup() {
  local package
  for package in varnet-tools libvarnet-dev libvarnet1; do
    [[ " ${installed[*]} " == *" $package "* ]] && is_installed "$package" && dpkg -r "$package" >/dev/null 2>&1
  done
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/../lib/checks.sh"
# dpkg waits for no lock: another package manager may hold it for a while.
run_dpkg() {
  local try
  for try in $(seq 60); do
    dpkg "$@" >"$work/dpkg.log" 2>&1 && cat "$work/dpkg.log" && return 0
    cat "$work/dpkg.log"
    grep -q "lock" "$work/dpkg.log" || return 1
    sleep 2
  done
  return 1
}
install_deb() { run_dpkg -i "$work"/"$1"_*.deb && installed+=("$1"); }
remove_deb() { run_dpkg -r "$1"; }
is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
is_gone() {
  local files
  ! is_installed "$1" && files=$(dpkg-deb -c "$work"/"$1"_*.deb | awk '$1 !~ /^d/ {print $6}' | sed 's|^\.||') &&
    for file in $files; do [ ! -e "$file" ] && [ ! -L "$file" ] || { echo "left: $file"; return 1; }; done
}
in_loader_cache() { ldconfig -p | grep -q "libvarnet.so.1 "; }
not_in_loader_cache() { ! in_loader_cache; }
builds_with_pkg_config() {
  # shellcheck disable=SC2046
  "$compiler" -o "$work/consumer" "$here/../consumer/consumer.c" \
    -DVARNET_EXPECTED_VERSION="\"$(pkg-config --modversion varnet)\"" $(pkg-config --cflags --libs varnet) &&
    ldd "$work/consumer" | grep "libvarnet.so.1 => /.*lib/$("$compiler" -print-multiarch)/libvarnet.so.1 "
}
finds_package() {
  cmake --find-package -DNAME=Varnet -DCOMPILER_ID=GNU -DLANGUAGE=C -DMODE=EXIST | grep -q found
}
tool_runs() { /usr/bin/varnet-query -V | grep -q varnet; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" && echo "FAILED: cpack makes the .debs" && exit 1
fi
check "dpkg -i libvarnet1" install_deb libvarnet1
check "libvarnet1: the loader's cache has libvarnet.so.1" in_loader_cache
check "dpkg -i libvarnet-dev" install_deb libvarnet-dev
check "libvarnet-dev: a program builds with pkg-config and loads the system's library" builds_with_pkg_config
check "libvarnet-dev: find_package(Varnet) finds it" finds_package
check "dpkg -i varnet-tools" install_deb varnet-tools
check "varnet-tools: varnet-query -V runs" tool_runs
for package in varnet-tools libvarnet-dev libvarnet1; do
  check "dpkg -r $package" remove_deb "$package"
  check "$package: removed, its files gone" is_gone "$package"
done
check "the loader's cache has no libvarnet.so.1 left" not_in_loader_cache
echo "deb install and removal: $passed passed, $failed failed"
[ "$failed" = 0 ]

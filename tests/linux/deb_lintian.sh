#!/usr/bin/env bash
# The .debs (libvarnet1, libvarnet-dev, varnet-tools) as Debian's lintian
# judges them, together, as packages of one source: no error and no warning;
# cpack makes them without a warning, and libvarnet1 leaves ldconfig to
# dpkg's trigger, with no maintainer script of its own.
# Usage: deb_lintian.sh BUILD_FOLDER
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command cpack "Debian package cmake"
require_command dpkg-shlibdeps "Debian package dpkg-dev"
require_command lintian "Debian package lintian"

work=$(mktemp -d /tmp/varnet-lintian-XXXXXX)
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack makes the .debs"
  exit 1
fi
debs=("$work"/*.deb)
[ ${#debs[@]} = 3 ] || { echo "FAILED: three .debs expected, got: ${debs[*]##*/}"; exit 1; }
if grep -iE 'warning|does not exist' "$work/cpack.log"; then
  echo "FAILED: cpack warns"
  exit 1
fi
scripts=$(dpkg-deb --ctrl-tarfile "$work"/libvarnet1_*.deb | tar -t | grep -E '(^|/)(postinst|postrm)$')
[ -z "$scripts" ] || { echo "FAILED: libvarnet1 has $scripts beside its ldconfig trigger"; exit 1; }
# Overridden tags (O:) would be listed too, to show what overrides cover.
# Exit 2 only says that tags were found; the E: and W: lines decide.
lintian --show-overrides "${debs[@]}" >"$work/lintian.log" 2>&1
status=$?
grep -v 'root privileges' "$work/lintian.log"
if { [ "$status" = 0 ] || [ "$status" = 2 ]; } && ! grep -qE '^[EW]: ' "$work/lintian.log"; then
  echo "lintian: ${debs[*]##*/} pass, no error or warning"
else
  echo "FAILED: lintian finds errors or warnings in ${debs[*]##*/} (exit $status)"
  exit 1
fi

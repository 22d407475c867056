#!/usr/bin/env bash
# The .deb as Debian's lintian judges it: no error and no warning (the
# overrides the package carries say why each is not a fault here).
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
  echo "FAILED: cpack makes the .deb"
  exit 1
fi
deb=$(ls "$work"/*.deb)
# Overridden tags (O:) are listed too, to show what the overrides cover.
# Exit 2 only says that tags were found; the E: and W: lines decide.
lintian --show-overrides "$deb" >"$work/lintian.log" 2>&1
status=$?
grep -v 'root privileges' "$work/lintian.log"
if { [ "$status" = 0 ] || [ "$status" = 2 ]; } && ! grep -qE '^[EW]: ' "$work/lintian.log"; then
  echo "lintian: $(basename "$deb") passes, no error or warning"
else
  echo "FAILED: lintian finds errors or warnings in $(basename "$deb") (exit $status)"
  exit 1
fi

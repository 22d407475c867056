#!/usr/bin/env bash
# As a user, on a machine that lacks packages, scripts/install-deps.sh names
# each thing missing (a Debian package, an arm64 library for Wine) and fails,
# installing nothing. The lack is made up: dpkg-query, first on PATH, knows
# none of the packages asked about.
# Usage: install_deps_test.sh SOURCE_FOLDER
set -u
source=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
work=$(mktemp -d /tmp/varnet-install-deps-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp -r "$source/scripts" "$work/scripts"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
chmod -R a+rX "$work" && chmod 755 "$work/bin/dpkg-query"
as_user=()
if [ "$(id -u)" = 0 ]; then
  require_command setpriv "Debian package util-linux"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
"${as_user[@]}" env PATH="$work/bin:$PATH" bash "$work/scripts/install-deps.sh" >"$work/out" 2>&1
status=$?
failures=0
for want in "exit 1" "cmake" "lintian" "libunwind8:arm64"; do
  if [ "$want" = "exit 1" ]; then [ "$status" = 1 ]; else grep -qF -- "$want" "$work/out"; fi ||
    { echo "FAILED: not named or not so: $want" && failures=$((failures + 1)); }
done
[ "$failures" = 0 ] && echo "ok: a user is told what is missing" || { cat "$work/out" && exit 1; }

#!/usr/bin/env bash
# libvarnet1 of this build and of a build for another machine (the linux and
# linux-arm64 presets) install side by side, as Multi-Arch: same asks: both
# say so, at one version; every path the two share holds the same bytes (dpkg
# refuses the second package otherwise), and what differs lies in each
# machine's own multiarch folder.
# Usage: deb_multiarch_test.sh BUILD_FOLDER OTHER_BUILD_FOLDER
set -u
build=$1 other=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command cpack "Debian package cmake"
require_command dpkg-deb "Debian package dpkg"
[ -f "$other/CPackConfig.cmake" ] ||
  skip_or_fail "needs the other machine's build at $other (the linux preset's, build/linux)"

work=$(mktemp -d /tmp/varnet-multiarch-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }
for side in this:"$build" other:"$other"; do
  name=${side%%:*}
  if ! cpack --config "${side#*:}/CPackConfig.cmake" -G DEB -B "$work/$name" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" && echo "FAILED: cpack in ${side#*:}" && exit 1
  fi
  deb=$(ls "$work/$name"/libvarnet1_*.deb)
  dpkg-deb -x "$deb" "$work/$name/tree"
  dpkg-deb -f "$deb" Architecture Multi-Arch Version >"$work/$name/fields"
  echo "$(basename "$deb"): $(tr '\n' ' ' <"$work/$name/fields")"
  grep -qx "Multi-Arch: same" "$work/$name/fields" || fail "$(basename "$deb") is not Multi-Arch: same"
done
[ "$(grep Version "$work/this/fields")" = "$(grep Version "$work/other/fields")" ] || fail "versions differ"
[ "$(grep Architecture "$work/this/fields")" != "$(grep Architecture "$work/other/fields")" ] ||
  fail "both are built for one machine"
files() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }
shared=$(LC_ALL=C comm -12 <(files "$work/this/tree") <(files "$work/other/tree"))
[ -n "$shared" ] || fail "no shared files: the documents are expected in both"
for file in $shared; do
  cmp -s "$work/this/tree/$file" "$work/other/tree/$file" ||
    fail "$file differs between the two (the changelog is dated by the commit each build was configured at)"
done
own=$(LC_ALL=C comm -3 <(files "$work/this/tree") <(files "$work/other/tree") | tr -d '\t')
for file in $own; do
  [[ $file == usr/lib/*-linux-gnu*/* ]] || fail "$file lies outside a multiarch folder"
done
[ "$status" = 0 ] && echo "libvarnet1: co-installable, $(echo $shared | wc -w) shared files identical"
exit $status

#!/usr/bin/env bash
# computerKind on real boards' trees that the rules were not written from:
# Debian's arm64 kernel package's device trees. Of those that carry a
# chassis-type, the property is taken away and the rules must give it back;
# of the others, the count the rules give a kind. Not in the test command:
# it downloads the package (about 60 MB).
# Usage: debian_trees_kind.sh VARNET_QUERY [PACKAGE_DEB]
set -eu
query=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in fdtget fdtput; do
  command -v $tool >/dev/null || { echo "needs $tool (Debian package device-tree-compiler)" >&2; exit 1; }
done
deb=${2:-}
if [ -z "$deb" ]; then
  package=$(apt-cache search --names-only '^linux-image-[0-9.]+-[0-9]+-arm64-unsigned$' |
    cut -d' ' -f1 | sort -V | tail -1)
  (cd "$work" && apt-get download "$package:arm64" >/dev/null 2>&1)
  deb=$(ls "$work"/*.deb)
fi
dpkg -x "$deb" "$work/root"
total=0 given=0 wrong=0 others=0 named=0
while IFS= read -r tree; do
  wanted=$(fdtget -t s "$tree" / chassis-type 2>/dev/null || true)
  if [ -z "$wanted" ]; then
    others=$((others + 1))
    [ -n "$("$query" --table "$tree" --field computerKind)" ] && named=$((named + 1))
    continue
  fi
  cp "$tree" "$work/bare.dtb"
  fdtput -d "$work/bare.dtb" / chassis-type
  got=$("$query" --table "$work/bare.dtb" --field computerKind)
  total=$((total + 1))
  if [ "$got" = "$wanted" ]; then
    given=$((given + 1))
  else
    wrong=$((wrong + 1))
    echo "$(basename "$tree"): '$(fdtget -t s "$tree" / model 2>/dev/null)' is $wanted, the rules say '${got}'"
  fi
done < <(find "$work/root" -name '*.dtb' | sort)
echo "chassis-type given back on $given of $total trees; $named of the $others others have a kind"

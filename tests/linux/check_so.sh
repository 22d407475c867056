#!/usr/bin/env bash
# libvarnet.so exports the three functions only and needs only the C library,
# in symbol versions that glibc 2.14 (2011) already has: hosts run on older
# systems than the one it is built on.
set -u
library=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command nm "Debian package binutils"
require_command readelf "Debian package binutils"
require_command objdump "Debian package binutils"
exports=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ')
needed=$(readelf -d "$library" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
newest=$(objdump -T "$library" | grep -o 'GLIBC_[0-9.]*' | sort -t. -k2,2n -k3,3n | tail -n 1)
failed=0
case $newest in
  GLIBC_2.2.5 | GLIBC_2.14) ;;
  *) echo "FAILED: needs $newest"; failed=$((failed + 1)) ;;
esac
[ "$exports" = "GetDeviceField GetDeviceModel GetDeviceVendor " ] || { echo "FAILED: exports are: $exports"; failed=$((failed + 1)); }
if [ "$needed" != "libc.so.6 " ]; then
  echo "FAILED: needs: $needed"
  failed=$((failed + 1))
fi
echo "shared library checks: $((3 - failed)) passed, $failed failed"
exit $failed

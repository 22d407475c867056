#!/usr/bin/env bash
# libvarnet.so exports the three functions only and needs only the C library,
# in symbol versions that glibc FLOOR already has (2.14, from 2011, on
# x86-64; 2.17, the first, on 64-bit ARM): hosts run on older systems than the
# one it is built on. Usage: check_so.sh LIBRARY [FLOOR]
set -u
library=$1 floor=${2:-2.14}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command nm "Debian package binutils"
require_command readelf "Debian package binutils"
require_command objdump "Debian package binutils"
exports=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ')
needed=$(readelf -d "$library" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
newest=$(objdump -T "$library" | grep -o 'GLIBC_[0-9.]*' | sort -V | tail -n 1)
failed=0
if [ "$(printf '%s\n' "$newest" "GLIBC_$floor" | sort -V | tail -n 1)" != "GLIBC_$floor" ]; then
  echo "FAILED: needs $newest, newer than GLIBC_$floor"
  failed=$((failed + 1))
fi
[ "$exports" = "GetDeviceField GetDeviceModel GetDeviceVendor " ] || { echo "FAILED: exports are: $exports"; failed=$((failed + 1)); }
if [ "$needed" != "libc.so.6 " ]; then
  echo "FAILED: needs: $needed"
  failed=$((failed + 1))
fi
echo "shared library checks: $((3 - failed)) passed, $failed failed"
exit $failed

#!/usr/bin/env bash
# libvarnet.so exports the two functions only and needs only the C library.
set -u
library=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command nm "Debian package binutils"
require_command readelf "Debian package binutils"
exports=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ')
needed=$(readelf -d "$library" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
failed=0
[ "$exports" = "GetDeviceModel GetDeviceVendor " ] || { echo "FAILED: exports are: $exports"; failed=1; }
if [ "$needed" != "libc.so.6 " ]; then
  echo "FAILED: needs: $needed"
  failed=1
fi
echo "shared library checks: $((2 - failed)) passed, $failed failed"
exit $failed

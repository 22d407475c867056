#!/usr/bin/env bash
# libvarnet.so exports the six functions only, each under the version node
# of the release that added it, and needs only the C library,
# in symbol versions that glibc FLOOR already has (2.14, from 2011, on
# x86-64; the first there is elsewhere: 2.17 on 64-bit ARM, 2.4 on 32-bit
# ARM, 2.27 on 64-bit RISC-V): hosts run on older systems than the
# one it is built on. Its writable data past the read-only-after-relocation
# part lies on one page, with import slots that the loader writes as it
# loads the library: the record's room there costs a first query no page
# fault. Usage: check_so.sh LIBRARY [FLOOR]
set -u
library=$1 floor=${2:-2.14}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command nm "Debian package binutils"
require_command readelf "Debian package binutils"
require_command objdump "Debian package binutils"
exports=$(nm -D --defined-only "$library" | awk '$2 != "A" {print $3}' | sort | tr '\n' ' ')
needed=$(readelf -d "$library" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
newest=$(objdump -T "$library" | grep -o 'GLIBC_[0-9.]*' | sort -V | tail -n 1)
failed=0
if [ "$(printf '%s\n' "$newest" "GLIBC_$floor" | sort -V | tail -n 1)" != "GLIBC_$floor" ]; then
  echo "FAILED: needs $newest, newer than GLIBC_$floor"
  failed=$((failed + 1))
fi
[ "$exports" = "CloseDeviceTable@@VARNET_1.4 GetDeviceField@@VARNET_1.0 GetDeviceModel@@VARNET_1.0 GetDeviceVendor@@VARNET_1.0 GetTableField@@VARNET_1.4 OpenDeviceTable@@VARNET_1.4 " ] || { echo "FAILED: exports are: $exports"; failed=$((failed + 1)); }
if [ "$needed" != "libc.so.6 " ]; then
  echo "FAILED: needs: $needed"
  failed=$((failed + 1))
fi
# Ends of the writable segment, of its read-only-after-relocation part and of
# the import slots (.got.plt; 32-bit ARM and RISC-V keep them in .got).
read -r load_at load_size < <(readelf -lW "$library" | awk '$1 == "LOAD" && $7 == "RW" {print $3, $6}')
read -r relro_at relro_size < <(readelf -lW "$library" | awk '$1 == "GNU_RELRO" {print $3, $6}')
read -r slots_at slots_size < <(readelf -SW "$library" | sed 's/\[ */[/' |
  awk '{at = "0x" $4 " 0x" $6} $2 == ".got.plt" {plt = at} $2 == ".got" {got = at}
       END {print (plt != "" ? plt : got)}')
load_end=$((${load_at:-0} + ${load_size:-0}))
relro_end=$((${relro_at:-0} + ${relro_size:-0}))
slots_end=$((${slots_at:-0} + ${slots_size:-0}))
if [ "$relro_end" = 0 ] || [ $(((load_end - 1) / 4096)) != $((relro_end / 4096)) ] ||
  [ "$slots_end" -le "$relro_end" ]; then
  printf 'FAILED: writable data ends at %#x, past the page at %#x (import slots end at %#x)\n' \
    "$load_end" "$relro_end" "$slots_end"
  failed=$((failed + 1))
fi
echo "shared library checks: $((4 - failed)) passed, $failed failed"
exit $failed

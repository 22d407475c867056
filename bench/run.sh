#!/usr/bin/env bash
# Runs the benchmarks and prints what a query costs, construction against
# its limit per table, and the size and imports of both libraries.
# Extra arguments go to the benchmark binary (e.g. --benchmark_min_time=1).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in linux windows-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" >/dev/null
done

echo "== benchmarks (absolute times depend on this machine; compare the ratios)"
build/linux/varnet_bench --benchmark_color=false "$@" | sed -n '/cached_query/p; /^table/,$p'

echo
echo "== sizes (stripped) and imports"
# The 64-bit DLL is built here, beside the sizes it is reported with.
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j "$jobs" >/dev/null
so=$(mktemp)
strip -o "$so" build/linux/libvarnet.so
for arch in x86:i686 x64:x86_64; do
  dll=build/windows-${arch%%:*}/varnet.dll
  objdump=${arch#*:}-w64-mingw32-objdump
  printf '%-14s %8s bytes  imports: %s\n' "varnet.dll ${arch%%:*}" "$(stat -c %s "$dll")" \
    "$("$objdump" -p "$dll" | awk '/DLL Name:/ {print $3}' | tr '\n' ' ')"
  "$objdump" -p "$dll" | sed -n '/The Import Tables/,/The Export Tables/p' |
    awk '/DLL Name:/ {dll=$3} /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {names[dll]=names[dll] " " $3}
         END {for (d in names) printf "  %s:%s\n", d, names[d]}'
done
printf '%-14s %8s bytes  needs: %s\n' libvarnet.so "$(stat -c %s "$so")" \
  "$(readelf -d "$so" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')"
rm -f "$so"

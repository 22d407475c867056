#!/usr/bin/env bash
# Runs the benchmarks and prints varnet-query against dmidecode as whole
# processes, what a cached and a first query cost against their floors,
# construction against its limit per table, and the size and imports of the
# libraries.
# Extra arguments go to the benchmark binary (e.g. --benchmark_min_time=1).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in linux windows-x86 windows-x64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" >/dev/null
done

# Whole processes side by side: varnet-query against dmidecode on the same
# dump. The runs alternate, so that a change in the machine's load hits both
# alike; each figure is the median of 20 (VARNET_BENCH_RUNS to change).
race() {
  python3 - "${VARNET_BENCH_RUNS:-20}" "$@" <<'PY'
import os, statistics, sys, time
runs = int(sys.argv[1])
commands = [c.split("\x1f") for c in sys.argv[2:]]
null = os.open(os.devnull, os.O_WRONLY)
def run(argv):
    start = time.perf_counter_ns()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    os.waitpid(pid, 0)
    return (time.perf_counter_ns() - start) / 1e6
for argv in commands:
    for _ in range(3):
        run(argv)
times = [[] for _ in commands]
for _ in range(runs):
    for argv, t in zip(commands, times):
        t.append(run(argv))
medians = [statistics.median(t) for t in times]
for argv, m in zip(commands, medians):
    print("%-62s %6.3f ms" % (" ".join(os.path.basename(a) for a in argv), m))
print("ratio varnet-query / dmidecode: %.2f" % (medians[0] / medians[1]))
PY
}
dump=${VARNET_BENCH_DUMP:-../shared/corpus/original/systemd/HP-Z600.bin}
echo "== varnet-query against dmidecode, whole process, median of ${VARNET_BENCH_RUNS:-20}"
if [ -f "$dump" ] && command -v dmidecode >/dev/null; then
  sep=$'\x1f'
  race "build/linux/varnet-query${sep}--table${sep}$dump" \
    "dmidecode${sep}--from-dump${sep}$dump${sep}-s${sep}system-product-name"
else
  echo "skipped: needs dmidecode and a dump (VARNET_BENCH_DUMP=path, default $dump)"
fi
echo

echo "== benchmarks (absolute times depend on this machine; compare the ratios)"
build/linux/varnet_bench --benchmark_color=false "$@" | sed -n '/cached_query/p; /^table/,$p'

echo
echo "== sizes (stripped) and imports"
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

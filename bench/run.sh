#!/usr/bin/env bash
# Runs the benchmarks and prints varnet-query against dmidecode as whole
# processes, what a cached and a first query cost against their floors (the
# first query also in fresh processes, on the built library),
# construction against its limit per table, and the size and imports of the
# libraries; then the npm package against the peer Node package (bench/node.sh).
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
bench_out=$(mktemp)
build/linux/varnet_bench --benchmark_color=false "$@" | tee "$bench_out" |
  sed -n '/^cached_query\//p; /^table/,$p'
echo

# The first query of a freshly started process, on the library as shipped
# (stripped) and a table served as /sys/firmware/dmi/tables in a private
# mount namespace: each process loads the library, reads the two files bare
# once to warm their path, then times that bare read and the first
# GetDeviceModel and counts its page faults (bench/cold_start.c). Again with
# the library's pages read beforehand (--prefault), which leaves what its
# first run of code and data costs. Medians of VARNET_COLD_RUNS processes.
cold_table=${VARNET_BENCH_COLD_TABLE:-../shared/corpus/boardid-DMI-upboard.rsmb}
cold_runs=${VARNET_COLD_RUNS:-200}
echo "== the first query in a fresh process, median of $cold_runs processes"
if [ -f "$cold_table" ] && [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  shipped=$(mktemp -d)
  strip -o "$shipped/libvarnet.so.1" build/linux/libvarnet.so
  bash tests/linux/serve_table.sh "$cold_table" python3 - build/linux/varnet_cold_start \
    "$shipped/libvarnet.so.1" "$cold_runs" <<'PY'
import statistics, subprocess, sys
host, library, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
modes = {"cold": [], "pages read first": ["--prefault"]}
rows = {name: [] for name in modes}
for _ in range(runs):
    for name, extra in modes.items():  # alternating, so that load hits both alike
        out = subprocess.run([host, library] + extra, capture_output=True, text=True, check=True)
        rows[name].append([int(x) for x in out.stdout.split()])
print("%-18s %10s %12s %7s %12s %10s" % ("", "bare read", "first query", "ratio", "page faults", "dlopen"))
for name, values in rows.items():
    bare, query, faults, load = (statistics.median(r[i] for r in values) for i in range(4))
    print("%-18s %7.1f us %9.1f us %7.2f %12g %7.1f us" % (name, bare / 1e3, query / 1e3, query / bare, faults, load / 1e3))
PY
  rm -rf "$shipped"
  table_name=$(basename "$cold_table" .rsmb)
  in_process=$(sed 's/\x1b\[[0-9;]*m//g' "$bench_out" | awk -v t="$table_name" '
    $1 == "first_query/" t {faults = $NF}
    /^table .*first_query/ {on = 1; next} /^table/ {on = 0}
    on && $1 == t {print $2 " ns against " $4 " ns for the bare read: " $6 ", " faults " page faults"}')
  echo "in-process first query ($table_name, the benchmark above): ${in_process:-not run}"
else
  echo "skipped: needs root, unshare and a table (VARNET_BENCH_COLD_TABLE=path, default $cold_table)"
fi
rm -f "$bench_out"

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

# The npm package against the peer Node package, whole processes and warm
# calls (bench/node.sh: the peer installed into build/node-bench).
echo
bash bench/node.sh

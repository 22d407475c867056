#!/usr/bin/env bash
# The varnet npm package against the peer system-information package
# (systeminformation, from the npm registry, installed into
# build/node-bench: a benchmark dependency only), on the same table served as
# /sys/firmware/dmi/tables in a private mount namespace (as root), in one run:
#   - a fresh `node` process that prints the maker, the model, the BIOS
#     (vendor, version, date) and the chassis type, against Node's own
#     start-up (`node -e ''`), runs alternating, medians of VARNET_BENCH_RUNS
#     (default 20); the ratio of the work beyond the start-up too;
#   - warm calls in one process: the peer's system() against the same
#     fields from varnet, and one field().
# Uses build/linux's addon and library (bench/run.sh builds them).
# Usage: node.sh [TABLE] (default the corpus's Dell PowerEdge R630 table)
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-../shared/corpus/siderolabs-Dell-PowerEdge-R630-Dual-Xeon.rsmb}
peer_version=5.33.23
if [ ! -f "$table" ] || [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null || ! command -v node >/dev/null ||
  [ ! -f build/linux/varnet.node ]; then
  echo "skipped: needs root, unshare, node, build/linux/varnet.node and a table ($table)"
  exit 0
fi
peer=build/node-bench/node_modules/systeminformation
if [ "$(node -p "try { require('./$peer/package.json').version } catch { '' }")" != "$peer_version" ]; then
  (cd build/node-bench 2>/dev/null || { mkdir -p build/node-bench && cd build/node-bench; }
    npm install --no-audit --no-fund --no-save --loglevel=error "systeminformation@$peer_version" >/dev/null)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both packages where a program's require finds them.
mkdir -p "$work/node_modules/varnet/prebuilds/linux-x64"
cp examples/node/{index.js,index.mjs,package.json} "$work/node_modules/varnet/"
cp build/linux/varnet.node "$work/node_modules/varnet/prebuilds/linux-x64/"
strip -o "$work/node_modules/varnet/prebuilds/linux-x64/libvarnet.so.1" build/linux/libvarnet.so.1
cp -r "$peer" "$work/node_modules/"

cat >"$work/varnet.js" <<'JS'
const v = require('varnet');
console.log(v.field('computerMaker'), v.field('computerModel'), v.field('biosVendor'), v.field('biosVersion'),
  v.field('biosReleaseDate'), v.field('chassisType'));
JS
cat >"$work/peer.js" <<'JS'
const si = require('systeminformation');
Promise.all([si.system(), si.bios(), si.chassis()]).then(([s, b, c]) =>
  console.log(s.manufacturer, s.model, b.vendor, b.version, b.releaseDate, c.type));
JS
cat >"$work/warm.js" <<'JS'
// Warm calls: each package asked once first, then timed.
const v = require('varnet'), si = require('systeminformation');
const time = async (runs, call) => {
  await call();
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; i++) await call();
  return Number(process.hrtime.bigint() - start) / runs / 1e3;  // µs
};
const system = () => ({ manufacturer: v.field('systemManufacturer'), model: v.field('systemProductName'),
  version: v.field('systemVersion'), serial: v.field('systemSerialNumber'), uuid: v.field('systemUuid'),
  sku: v.field('systemSkuNumber') });
(async () => {
  const peer = await time(20, () => si.system());
  const ours = await time(200000, system);
  const field = await time(1000000, () => v.field('systemProductName'));
  console.log(`warm system(): peer ${peer.toFixed(0)} µs, varnet (the same six fields) ${ours.toFixed(2)} µs: ratio ${(peer / ours).toFixed(0)}`);
  console.log(`warm field(): varnet ${(field * 1e3).toFixed(0)} ns`);
})();
JS
echo "== varnet against systeminformation $peer_version in Node $(node --version), table $(basename "$table")"
bash tests/linux/serve_table.sh "$table" env -C "$work" python3 - "${VARNET_BENCH_RUNS:-20}" <<'PY'
import os, statistics, subprocess, sys
runs = int(sys.argv[1])
commands = {"node -e ''": ["node", "-e", ""], "varnet": ["node", "varnet.js"], "systeminformation": ["node", "peer.js"]}
answers = {}
def run(name):
    import time
    start = time.perf_counter_ns()
    out = subprocess.run(commands[name], capture_output=True, text=True, check=True).stdout.strip()
    answers[name] = out
    return (time.perf_counter_ns() - start) / 1e6
for name in commands:
    run(name)
times = {name: [] for name in commands}
for _ in range(runs):
    for name in commands:  # alternating, so that load hits each alike
        times[name].append(run(name))
m = {name: statistics.median(t) for name, t in times.items()}
for name in commands:
    print("%-34s %7.1f ms  %s" % ("fresh process: " + name, m[name], answers[name] if name != "node -e ''" else ""))
start = m["node -e ''"]
print("ratio systeminformation / varnet, whole process: %.2f" % (m["systeminformation"] / m["varnet"]))
print("ratio of the work beyond Node's start-up: %.1f (%.1f ms against %.1f ms)" % (
    (m["systeminformation"] - start) / max(m["varnet"] - start, 0.1), m["systeminformation"] - start, m["varnet"] - start))
PY
bash tests/linux/serve_table.sh "$table" env -C "$work" node warm.js

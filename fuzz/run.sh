#!/usr/bin/env bash
# Runs the fuzz targets side by side for a while and reports executions,
# coverage and findings. Usage: fuzz/run.sh [DURATION] [TARGET...]
# DURATION is seconds, or a number with s, m or h (default 60s).
set -euo pipefail
cd "$(dirname "$0")/.."
duration=${1:-60s}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_record fuzz_sysfs fuzz_id_files fuzz_flat_tree fuzz_table)
case $duration in
  *h) seconds=$((${duration%h} * 3600)) ;;
  *m) seconds=$((${duration%m} * 60)) ;;
  *s) seconds=${duration%s} ;;
  *) seconds=$duration ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${VARNET_JOBS:-$(nproc)}" >/dev/null  # VARNET_JOBS caps it, as in the test command
out=build/fuzz
seeds=$out/seeds
mkdir -p "$seeds" "$out/findings"

# Seeds: the sample table, a few small synthetic tables, the real corpus if present.
cp examples/*.rsmb "$seeds/"
printf '\0\3\2\0\40\0\0\0\0\22\0\0\1\2\0\0\3\0\0\0\0\0\0\0\0\0A\0B\0C\0\0\1\10\1\0\0\1\0\0M\0\0' > "$seeds/bios-system"
printf '\0\3\2\0\20\0\0\0\3\26\0\0\1\0\0\0' > "$seeds/truncated-chassis"
printf '\0\3\2\0\14\0\0\0\13\5\0\0\4a\0b\0c\0d\0\0' > "$seeds/oem-four"
printf '\0\0\0\0\10\0\0\0\5\0\0\0\0\0\0\0' > "$seeds/zero-length"
printf '\13_SM3_\30\30\3\5\0\1\0\1\10\0\0\0\10\0\0\0\0\0\0\177\4\0\0\0\0' > "$seeds/sysfs-sm3"
# Id files: UUID, bios_release, chassis_type, EC release, then texts, cut by 0xFF.
printf '33221100-5544-7766-8899-aabbccddeeff\n\3772.7\n\37710\n\3771.16\n\377Kestrel\n\377K14 Caf\303\251\n\377\377 \n' > "$seeds/id-files"
if compgen -G "../shared/corpus/*.rsmb" >/dev/null; then cp ../shared/corpus/*.rsmb "$seeds/"; fi
# Device trees, for the flattened-tree reader and the table interface.
if compgen -G "../shared/devicetree/corpus/*.dtb" >/dev/null; then cp ../shared/devicetree/corpus/*.dtb "$seeds/"; fi

# The targets write their inputs as files under $TMPDIR: a folder of this
# run's, removed when it ends.
scratch=$(mktemp -d /tmp/varnet-fuzz-run-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus-$target"
  TMPDIR=$scratch "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=fuzz/smbios.dict -artifact_prefix="$out/findings/$target-" \
    "$out/corpus-$target" "$seeds" > "$out/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
done

printf '%-12s %14s %8s %8s %9s\n' target executions edges features findings
for target in "${targets[@]}"; do
  log=$out/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
  found=$(find "$out/findings" -name "$target-*" | wc -l)
  printf '%-12s %14s %8s %8s %9s\n' "$target" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$found"
  [ "$found" = 0 ] || { status=1; grep -E 'ERROR|SUMMARY' "$log" | head -5; }
done
if [ "$status" = 0 ]; then echo "fuzz: ${#targets[@]} passed, 0 failed"; else echo "fuzz: findings in $out/findings"; fi
exit "$status"

#!/usr/bin/env bash
# The main job: builds Varnet for Linux and Windows and shows what it answers
# here, for the bundled sample table, and as the DLL under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for preset in linux windows-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
done

run() { printf '\n$ %s\n' "$*"; "$@"; }
run build/linux/varnet-query
run build/linux/varnet-query --table examples/kestrel-k14.rsmb
# No Mono or Gecko: nothing here needs them, and their installers want a display.
export WINEPREFIX=$(mktemp -d /tmp/varnet-wine-XXXXXX) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1
run wine build/windows-x86/varnet-query.exe

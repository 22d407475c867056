#!/usr/bin/env bash
# The main job: builds Varnet for Linux and Windows and shows what it answers
# here, for the bundled sample table, and as both DLLs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for preset in linux windows-x86 windows-x64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
done

run() { printf '\n$ %s\n' "$*"; "$@"; }
run build/linux/varnet-query
run build/linux/varnet-query --table examples/kestrel-k14.rsmb
# One 64-bit prefix runs both: wine64 the 64-bit programs, wine the 32-bit
# ones. No Mono or Gecko: nothing here needs them, and their installers want
# a display.
export WINEPREFIX=$(mktemp -d /tmp/varnet-wine-XXXXXX) WINEARCH=win64 WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)  # Debian keeps it off the PATH
"$wine64" wineboot -i >/dev/null 2>&1
run wine build/windows-x86/varnet-query.exe
run "$wine64" build/windows-x64/varnet-query.exe

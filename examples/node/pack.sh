#!/usr/bin/env bash
# Makes the npm package varnet-<version>.tgz in OUTDIR (default
# build/packages) with `npm pack`: index.js, index.mjs, their types, and
# prebuilds/<platform>-<arch>/ for each platform, the addon varnet.node beside
# the library it loads, both stripped. The addon and the library come from
# the preset builds (build/linux, build/linux-arm64, build/linux-armhf,
# build/windows-x86, build/windows-x64, build/windows-arm64), each brought
# up to date here (its addon and library alone; a preset not configured yet
# is configured).
# Usage: pack.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(mkdir -p "${1:-build/packages}" && cd "${1:-build/packages}" && pwd)
version=$(sed -n 's/^project(varnet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
command -v npm >/dev/null || { echo "pack.sh: needs npm (Debian package npm)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/varnet-npm-XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/varnet

# The Node-API headers, for a preset that builds here.
bash examples/node/fetch.sh node-api-headers 1.9.0 build/node-api-headers

# preset, the package's platform folder, the library's name there
platforms=(
  "linux linux-x64 libvarnet.so.1"
  "linux-arm64 linux-arm64 libvarnet.so.1"
  "linux-armhf linux-arm libvarnet.so.1"
  "windows-x86 win32-ia32 varnet.dll"
  "windows-x64 win32-x64 varnet.dll"
  "windows-arm64 win32-arm64 varnet.dll"
)
for platform in "${platforms[@]}"; do
  read -r preset folder library <<<"$platform"
  # Configured if it is not, and the two brought up to date (a no-op when they are).
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${VARNET_JOBS:-4}" --target varnet varnet_node >/dev/null
  [ -f "build/$preset/varnet.node" ] || { echo "pack.sh: build/$preset made no varnet.node" >&2; exit 1; }
  strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "build/$preset/CMakeCache.txt")
  mkdir -p "$stage/prebuilds/$folder"
  cp -L "build/$preset/$library" "build/$preset/varnet.node" "$stage/prebuilds/$folder/"
  "${strip:-strip}" "$stage/prebuilds/$folder/$library" "$stage/prebuilds/$folder/varnet.node"
done

cp examples/node/index.js examples/node/index.mjs examples/node/index.d.ts examples/node/index.d.mts \
  examples/node/README.md LICENSE identity/vendor-prefixes.LICENSE "$stage/"
# The project's version; the description is the README's first sentence.
node -e '
const fs = require("fs");
const [file, version] = process.argv.slice(1);
const manifest = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
manifest.version = version;
fs.writeFileSync(file, JSON.stringify(manifest, null, 2) + "\n");
' "$stage/package.json" "$version" examples/node/package.json
tarball=$(cd "$stage" && npm pack --silent --pack-destination "$out")
echo "pack.sh: $out/$tarball"

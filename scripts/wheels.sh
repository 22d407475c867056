#!/usr/bin/env bash
# Builds the Python binding's wheels, one per platform, each holding that
# platform's native library inside the package, from the preset builds
# (build/linux, build/linux-arm64, build/windows-x86, build/windows-x64,
# build/windows-arm64): offline, with Debian's python3-build,
# python3-setuptools and python3-wheel. Usage: wheels.sh [OUTDIR]
# (default build/packages).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build/packages}" && cd "${1:-build/packages}" && pwd)
# Debian's own Python: the one whose build modules Debian installs.
python=/usr/bin/python3
"$python" -c 'import build, setuptools, wheel' 2>/dev/null || {
  echo "wheels.sh: needs $python with the Debian packages python3-build, python3-setuptools, python3-wheel" >&2
  exit 1
}
version=$(sed -n 's/^project(varnet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d "${TMPDIR:-/tmp}/varnet-wheels-XXXXXX")
trap 'rm -rf "$work"' EXIT

# preset, the library as installed, its name in the package, the wheel's platform tag
platforms=(
  "linux lib/libvarnet.so.1 libvarnet.so.1 manylinux2014_x86_64"
  "linux-arm64 lib/libvarnet.so.1 libvarnet.so.1 manylinux2014_aarch64"
  "windows-x86 bin/varnet.dll varnet.dll win32"
  "windows-x64 bin/varnet.dll varnet.dll win_amd64"
  "windows-arm64 bin/varnet.dll varnet.dll win_arm64"
)
for platform in "${platforms[@]}"; do
  read -r preset installed name tag <<<"$platform"
  if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    echo "wheels.sh: build/$preset is not built: cmake --preset $preset && cmake --build --preset $preset" >&2
    exit 1
  fi
  # What an install holds: the library stripped, as in the archives.
  cmake --install "build/$preset" --prefix "$work/$preset/install" >/dev/null
  stage=$work/$preset/stage
  mkdir -p "$stage/varnet"
  cp examples/python/wheel/pyproject.toml examples/python/wheel/setup.py README.md LICENSE "$stage/"
  printf '%s\n' "$version" >"$stage/VERSION"
  cp examples/python/varnet.py "$stage/varnet/__init__.py"
  cp examples/python/wheel/__main__.py "$stage/varnet/"
  cp -L "$work/$preset/install/$installed" "$stage/varnet/$name"
  "$python" -m build --no-isolation --wheel --outdir "$out" \
    "--config-setting=--build-option=--plat-name=$tag" "$stage" >"$work/$preset/build.log" 2>&1 ||
    { cat "$work/$preset/build.log" >&2; exit 1; }
  echo "wheels.sh: $out/varnet-$version-py3-none-$tag.whl"
done

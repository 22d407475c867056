#!/usr/bin/env bash
# Builds the host-language packages from the preset builds (build/linux,
# build/linux-arm64, build/linux-armhf, build/windows-x86, build/windows-x64,
# build/windows-arm64): a Python wheel per platform, the native library
# inside the package, built offline with Debian's python3-build,
# python3-setuptools and python3-wheel; and the NuGet package
# Varnet.<version>.nupkg, the C# binding as a netstandard2.0 Varnet.dll (mcs,
# against mscorlib alone) with its XML documentation and each runtime's
# library under runtimes/<rid>/native/. Each package's description is its
# own readme, about that language's use. Usage: binding-packages.sh [OUTDIR]
# (default build/packages).
set -euo pipefail
shopt -u patsub_replacement 2>/dev/null || true  # '&' in a replacement is itself
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build/packages}" && cd "${1:-build/packages}" && pwd)
# Debian's own Python: the one whose build modules Debian installs.
python=/usr/bin/python3
"$python" -c 'import build, setuptools, wheel' 2>/dev/null || {
  echo "binding-packages.sh: needs $python with the Debian packages python3-build, python3-setuptools, python3-wheel" >&2
  exit 1
}
command -v mcs >/dev/null || { echo "binding-packages.sh: needs mcs (Debian package mono-mcs)" >&2; exit 1; }
version=$(sed -n 's/^project(varnet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The README's first sentence: the wheels' summary, the package's description.
paragraph=$(awk 'NR > 1 && NF { text = text (text ? " " : "") $0; next } text { exit } END { print text }' \
  README.md | tr -s ' ')
summary=${paragraph%%. *}
[ "$summary" = "$paragraph" ] || summary="$summary."
work=$(mktemp -d "${TMPDIR:-/tmp}/varnet-packages-XXXXXX")
trap 'rm -rf "$work"' EXIT
nuget=$work/nuget

# Builds the wheel tagged $2 from library $1, named $3 in the package.
make_wheel() {
  local library=$1 tag=$2 name=$3 stage=$work/wheel-$2
  mkdir -p "$stage/varnet"
  # The library carries the devicetree vendor-prefix names: their BSD 2-Clause
  # notice goes wherever it does.
  cp examples/python/wheel/pyproject.toml examples/python/wheel/setup.py examples/python/wheel/README.md \
    LICENSE identity/vendor-prefixes.LICENSE "$stage/"
  printf '%s\n' "$version" >"$stage/VERSION"
  printf '%s\n' "$summary" >"$stage/SUMMARY"
  cp examples/python/varnet.py "$stage/varnet/__init__.py"
  cp examples/python/wheel/__main__.py "$stage/varnet/"
  cp -L "$library" "$stage/varnet/$name"
  "$python" -m build --no-isolation --wheel --outdir "$out" \
    "--config-setting=--build-option=--plat-name=$tag" "$stage" >"$stage.log" 2>&1 ||
    { cat "$stage.log" >&2; exit 1; }
  echo "binding-packages.sh: $out/varnet-$version-py3-none-$tag.whl"
}

# preset, the library as installed, the wheel's platform tag and the
# library's name there, the NuGet runtime and the library's name there
platforms=(
  "linux lib/libvarnet.so.1 manylinux2014_x86_64 libvarnet.so.1 linux-x64 libvarnet.so"
  "linux-arm64 lib/libvarnet.so.1 manylinux2014_aarch64 libvarnet.so.1 linux-arm64 libvarnet.so"
  "linux-armhf lib/libvarnet.so.1 manylinux2014_armv7l libvarnet.so.1 linux-arm libvarnet.so"
  "windows-x86 bin/varnet.dll win32 varnet.dll win-x86 varnet.dll"
  "windows-x64 bin/varnet.dll win_amd64 varnet.dll win-x64 varnet.dll"
  "windows-arm64 bin/varnet.dll win_arm64 varnet.dll win-arm64 varnet.dll"
)
for platform in "${platforms[@]}"; do
  read -r preset installed tag wheel_name rid nuget_name <<<"$platform"
  if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    echo "binding-packages.sh: build/$preset is not built: cmake --preset $preset && cmake --build --preset $preset" >&2
    exit 1
  fi
  # What an install holds: the library stripped, as in the archives.
  cmake --install "build/$preset" --prefix "$work/$preset" >/dev/null
  make_wheel "$work/$preset/$installed" "$tag" "$wheel_name"
  mkdir -p "$nuget/runtimes/$rid/native"
  cp -L "$work/$preset/$installed" "$nuget/runtimes/$rid/native/$nuget_name"
done

# The NuGet package. Its templates get the version and the summary, as XML.
fill() {
  local text
  text=$(<"$1")
  text=${text//@VERSION@/$version}
  printf '%s\n' "${text//@SUMMARY@/$summary}"
}
summary=$(printf '%s' "$summary" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')
# The managed assembly: .NET Framework, Mono, Unity and .NET all resolve
# mscorlib, and the binding uses nothing that .NET Standard 2.0 lacks.
mkdir -p "$nuget/lib/netstandard2.0"
fill examples/csharp/nuget/AssemblyInfo.cs.in >"$work/AssemblyInfo.cs"
# -doc with -warnaserror+: a public member without its /// comment stops the build.
mcs -nologo -noconfig -target:library -optimize+ -warn:4 -warnaserror+ \
  -out:"$nuget/lib/netstandard2.0/Varnet.dll" -doc:"$nuget/lib/netstandard2.0/Varnet.xml" \
  examples/csharp/Varnet.cs "$work/AssemblyInfo.cs"
cp examples/csharp/nuget/README.md "$nuget/README.md"
cp identity/vendor-prefixes.LICENSE "$nuget/"

# The package's own parts: the manifest, the Open Packaging Conventions'
# content types and relationships, and the core properties.
fill examples/csharp/nuget/Varnet.nuspec.in >"$nuget/Varnet.nuspec"
properties=package/services/metadata/core-properties/$(printf 'Varnet %s' "$version" | md5sum | cut -c1-32).psmdcp
mkdir -p "$nuget/_rels" "$(dirname "$nuget/$properties")"
cat >"$nuget/[Content_Types].xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml" />
  <Default Extension="psmdcp" ContentType="application/vnd.openxmlformats-package.core-properties+xml" />
  <Default Extension="nuspec" ContentType="application/octet" />
  <Default Extension="dll" ContentType="application/octet" />
  <Default Extension="xml" ContentType="application/octet" />
  <Default Extension="md" ContentType="application/octet" />
  <Default Extension="so" ContentType="application/octet" />
  <Default Extension="LICENSE" ContentType="application/octet" />
</Types>
XML
cat >"$nuget/_rels/.rels" <<XML
<?xml version="1.0" encoding="utf-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Type="http://schemas.microsoft.com/packaging/2010/07/manifest" Target="/Varnet.nuspec" Id="manifest" />
  <Relationship Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="/$properties" Id="properties" />
</Relationships>
XML
cat >"$nuget/$properties" <<XML
<?xml version="1.0" encoding="utf-8"?>
<coreProperties xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties">
  <dc:creator>The Varnet authors</dc:creator>
  <dc:description>$summary</dc:description>
  <dc:identifier>Varnet</dc:identifier>
  <version>$version</version>
  <keywords>smbios dmi firmware hardware device vendor model hardware-ids</keywords>
  <lastModifiedBy>scripts/binding-packages.sh</lastModifiedBy>
</coreProperties>
XML

# A zip of the files alone (no folder entries), as NuGet writes them.
package=$out/Varnet.$version.nupkg
rm -f "$package"
(cd "$nuget" && /usr/bin/python3 -c '
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as package:
    for folder, folders, files in os.walk("."):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            package.write(path, os.path.relpath(path))
' "$package")
echo "binding-packages.sh: $package"

# The npm package varnet-<version>.tgz: examples/node/pack.sh, which builds
# any preset's addon that is not built yet.
bash examples/node/pack.sh "$out"

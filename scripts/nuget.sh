#!/usr/bin/env bash
# Builds the NuGet package Varnet.<version>.nupkg: the C# binding as a
# managed Varnet.dll for netstandard2.0 (mcs, against mscorlib alone), and
# the native library of each runtime under runtimes/<rid>/native/, from the
# preset builds (build/windows-x86, build/windows-x64, build/windows-arm64,
# build/linux, build/linux-arm64). Usage: nuget.sh [OUTDIR] (default
# build/packages).
set -euo pipefail
shopt -u patsub_replacement 2>/dev/null || true  # '&' in a replacement is itself
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build/packages}" && cd "${1:-build/packages}" && pwd)
command -v mcs >/dev/null || { echo "nuget.sh: needs mcs (Debian package mono-mcs)" >&2; exit 1; }
version=$(sed -n 's/^project(varnet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The README's first sentence, as the wheels' summary.
paragraph=$(awk 'NR > 1 && NF { text = text (text ? " " : "") $0; next } text { exit } END { print text }' \
  README.md | tr -s ' ')
summary=${paragraph%%. *}
[ "$summary" = "$paragraph" ] || summary="$summary."
summary=$(printf '%s' "$summary" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')
work=$(mktemp -d "${TMPDIR:-/tmp}/varnet-nuget-XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/package
fill() {
  local text
  text=$(<"$1")
  text=${text//@VERSION@/$version}
  printf '%s\n' "${text//@SUMMARY@/$summary}"
}

# The managed assembly: .NET Framework, Mono, Unity and .NET all resolve
# mscorlib, and the binding uses nothing that .NET Standard 2.0 lacks.
mkdir -p "$stage/lib/netstandard2.0"
fill examples/csharp/nuget/AssemblyInfo.cs.in >"$work/AssemblyInfo.cs"
mcs -nologo -noconfig -target:library -optimize+ -warn:4 -warnaserror+ \
  -out:"$stage/lib/netstandard2.0/Varnet.dll" examples/csharp/Varnet.cs "$work/AssemblyInfo.cs"

# rid, preset, the library as installed, its name for the .NET loader
runtimes=(
  "win-x86 windows-x86 bin/varnet.dll varnet.dll"
  "win-x64 windows-x64 bin/varnet.dll varnet.dll"
  "win-arm64 windows-arm64 bin/varnet.dll varnet.dll"
  "linux-x64 linux lib/libvarnet.so.1 libvarnet.so"
  "linux-arm64 linux-arm64 lib/libvarnet.so.1 libvarnet.so"
)
for runtime in "${runtimes[@]}"; do
  read -r rid preset installed name <<<"$runtime"
  if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    echo "nuget.sh: build/$preset is not built: cmake --preset $preset && cmake --build --preset $preset" >&2
    exit 1
  fi
  # What an install holds: the library stripped, as in the archives.
  cmake --install "build/$preset" --prefix "$work/$preset" >/dev/null
  mkdir -p "$stage/runtimes/$rid/native"
  cp -L "$work/$preset/$installed" "$stage/runtimes/$rid/native/$name"
done

# The package's own parts: the manifest, the Open Packaging Conventions'
# content types and relationships, and the core properties.
fill examples/csharp/nuget/Varnet.nuspec.in >"$stage/Varnet.nuspec"
properties=package/services/metadata/core-properties/$(printf 'Varnet %s' "$version" | md5sum | cut -c1-32).psmdcp
mkdir -p "$stage/_rels" "$(dirname "$stage/$properties")"
cat >"$stage/[Content_Types].xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml" />
  <Default Extension="psmdcp" ContentType="application/vnd.openxmlformats-package.core-properties+xml" />
  <Default Extension="nuspec" ContentType="application/octet" />
  <Default Extension="dll" ContentType="application/octet" />
  <Default Extension="so" ContentType="application/octet" />
</Types>
XML
cat >"$stage/_rels/.rels" <<XML
<?xml version="1.0" encoding="utf-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Type="http://schemas.microsoft.com/packaging/2010/07/manifest" Target="/Varnet.nuspec" Id="manifest" />
  <Relationship Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="/$properties" Id="properties" />
</Relationships>
XML
cat >"$stage/$properties" <<XML
<?xml version="1.0" encoding="utf-8"?>
<coreProperties xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties">
  <dc:creator>The Varnet authors</dc:creator>
  <dc:description>$summary</dc:description>
  <dc:identifier>Varnet</dc:identifier>
  <version>$version</version>
  <keywords>smbios dmi firmware hardware device vendor model</keywords>
  <lastModifiedBy>scripts/nuget.sh</lastModifiedBy>
</coreProperties>
XML

# A zip of the files alone (no folder entries), as NuGet writes them.
package=$out/Varnet.$version.nupkg
rm -f "$package"
(cd "$stage" && /usr/bin/python3 -c '
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as package:
    for folder, folders, files in os.walk("."):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            package.write(path, os.path.relpath(path))
' "$package")
echo "nuget.sh: $package"

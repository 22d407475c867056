#!/usr/bin/env bash
# Builds the host-language packages from the preset builds (build/linux,
# build/linux-arm64, build/linux-armhf, build/windows-x86, build/windows-x64,
# build/windows-arm64): a Python wheel per platform, the native library
# inside the package, built offline with Debian's python3-build,
# python3-setuptools and python3-wheel; and the NuGet package
# Varnet.<version>.nupkg, the C# binding as a netstandard2.0 Varnet.Net.dll (mcs,
# against mscorlib alone) with its XML documentation and each runtime's
# library under runtimes/<rid>/native/; the Go module as a module proxy
# serves it (go/varnet.dev/varnet/@v/v<version>.zip, .mod, .info, list), the
# crate varnet-<version>.crate (cargo package --offline), and the jar
# varnet-<version>.jar (javac and jar against Debian's JNA) with its POM.
# A preset that is not built yet is configured and built first (VARNET_JOBS jobs, default 4). Each package's description is
# its own readme, about that language's use. Usage: binding-packages.sh
# [OUTDIR] (default build/packages).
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
needs() { command -v "$1" >/dev/null || { echo "binding-packages.sh: needs $1 (Debian package $2)" >&2; exit 1; }; }
needs mcs mono-mcs
needs go golang-go
needs cargo cargo
needs javac default-jdk-headless
jna=/usr/share/java/jna.jar
[ -f "$jna" ] || { echo "binding-packages.sh: needs $jna (Debian package libjna-java)" >&2; exit 1; }
jobs=${VARNET_JOBS:-4}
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
  # What the install holds, built where it is not yet (a no-op where it is).
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" >"$work/build-$preset.log" 2>&1 ||
    { cat "$work/build-$preset.log" >&2; exit 1; }
  # What an install holds: the library stripped, as in the archives.
  cmake --install "build/$preset" --prefix "$work/$preset" >/dev/null
  make_wheel "$work/$preset/$installed" "$tag" "$wheel_name"
  mkdir -p "$nuget/runtimes/$rid/native"
  cp -L "$work/$preset/$installed" "$nuget/runtimes/$rid/native/$nuget_name"
done

# The Go module, laid out as a module proxy serves it, so that
# GOPROXY=file://$out/go go get varnet.dev/varnet@v$version works offline.
go_module=$out/go/varnet.dev/varnet/@v
mkdir -p "$go_module"
cp examples/go/go.mod "$go_module/v$version.mod"
printf 'v%s\n' "$version" >"$go_module/list"
printf '{"Version":"v%s","Time":"%s"}\n' "$version" "$(git log -1 --format=%cI 2>/dev/null || date -u +%FT%TZ)" \
  >"$go_module/v$version.info"
rm -f "$go_module/v$version.zip"
"$python" - "$go_module/v$version.zip" "varnet.dev/varnet@v$version" <<'PY'
import os, subprocess, sys, zipfile
# The module's files under MODULE@VERSION/, as the go command unpacks them.
files = subprocess.run(["git", "ls-files", "examples/go"], capture_output=True, text=True).stdout.split()
files = files or [os.path.join(d, f) for d, _, fs in os.walk("examples/go") for f in fs]
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as module:
    for path in sorted(files):
        module.write(path, sys.argv[2] + "/" + os.path.relpath(path, "examples/go"))
    module.write("LICENSE", sys.argv[2] + "/LICENSE")
PY
echo "binding-packages.sh: $go_module/v$version.zip"

# The crate, from a copy outside the repository (cargo package checks a
# repository's state), verified by building it.
crate=$work/crate
cp -r examples/rust "$crate" && rm -rf "$crate/target"
cp LICENSE "$crate/"
sed -i "0,/^version = .*/s//version = \"$version\"/" "$crate/Cargo.toml"  # the project's
CARGO_TARGET_DIR=$work/crate-target cargo package --offline --quiet --manifest-path "$crate/Cargo.toml" \
  >"$work/crate.log" 2>&1 || { cat "$work/crate.log" >&2; exit 1; }
cp "$work/crate-target/package/varnet-$version.crate" "$out/"
echo "binding-packages.sh: $out/varnet-$version.crate"

# The jar, the module dev.varnet, for Java 11 and later, and its POM.
java_classes=$work/java-classes
javac --release 11 -Xlint:all,-requires-automatic -Werror -d "$java_classes" -p "$jna" \
  $(find examples/java/src/main -name '*.java')
pom=$(<examples/java/pom.xml)
pom=${pom//@VERSION@/$version}
printf '%s\n' "${pom//@SUMMARY@/$(printf '%s' "$summary" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')}" \
  >"$out/varnet-$version.pom"
mkdir -p "$java_classes/META-INF/maven/dev.varnet/varnet"
cp "$out/varnet-$version.pom" "$java_classes/META-INF/maven/dev.varnet/varnet/pom.xml"
cp LICENSE "$java_classes/META-INF/"
rm -f "$out/varnet-$version.jar"
jar --create --file "$out/varnet-$version.jar" --main-class dev.varnet.Varnet --module-version "$version" \
  -C "$java_classes" .
echo "binding-packages.sh: $out/varnet-$version.jar"

# The NuGet package. Its templates get the version and the summary, as XML.
fill() {
  local text
  text=$(<"$1")
  text=${text//@VERSION@/$version}
  printf '%s\n' "${text//@SUMMARY@/$summary}"
}
summary=$(printf '%s' "$summary" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')
# The managed assembly: .NET Framework, Mono, Unity and .NET all resolve
# mscorlib, and the binding uses nothing that .NET Standard 2.0 lacks. Named
# Varnet.Net, not Varnet: Windows file names ignore case, and Varnet.dll is
# the native varnet.dll that the binding loads from the same folder.
mkdir -p "$nuget/lib/netstandard2.0"
fill examples/csharp/nuget/AssemblyInfo.cs.in >"$work/AssemblyInfo.cs"
# -doc with -warnaserror+: a public member without its /// comment stops the build.
mcs -nologo -noconfig -target:library -optimize+ -warn:4 -warnaserror+ \
  -out:"$nuget/lib/netstandard2.0/Varnet.Net.dll" -doc:"$nuget/lib/netstandard2.0/Varnet.Net.xml" \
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

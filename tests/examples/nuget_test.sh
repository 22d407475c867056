#!/usr/bin/env bash
# The NuGet package that scripts/binding-packages.sh makes: its layout (the manifest,
# the packaging parts, lib/netstandard2.0/Varnet.Net.dll and its
# Varnet.Net.xml, the readme, each runtime's library built for its machine,
# none named as the managed assembly is, case aside), .nuspec and XML
# documentation; then a C# program built against the
# package's Varnet.Net.dll runs under mono with the package's linux-x64 library
# beside it, as a user lays it out (a table held as bytes too), on a table served in a private mount
# namespace (as root), and names what it looked for when that library is
# missing. Usage: nuget_test.sh PACKAGE_DIR
set -u
packages=$1
. "$(dirname "$0")/common.sh"

python=/usr/bin/python3
require_command "$python" "Debian package python3"
require_command mcs "Debian package mono-mcs"
require_command mono "Debian package mono-runtime"
require_firmware_namespace

work=$(mktemp -d /tmp/varnet-nuget-XXXXXX)
trap 'rm -rf "$work"' EXIT
version=$(project_version)
package=$packages/Varnet.$version.nupkg
[ -f "$package" ] || { fail "no $package"; finish; exit; }
unpacked=$work/package
"$python" -m zipfile -e "$package" "$unpacked"

# rid, its library, its machine
runtimes=(
  "win-x86 varnet.dll pe-14c"
  "win-x64 varnet.dll pe-8664"
  "win-arm64 varnet.dll pe-aa64"
  "linux-x64 libvarnet.so elf-62"
  "linux-arm64 libvarnet.so elf-183"
  "linux-arm libvarnet.so elf-40"
)
assembly=lib/netstandard2.0/Varnet.Net.dll
want=(Varnet.nuspec '[Content_Types].xml' _rels/.rels "$assembly"
  lib/netstandard2.0/Varnet.Net.xml README.md vendor-prefixes.LICENSE)
for runtime in "${runtimes[@]}"; do
  read -r rid name machine <<<"$runtime"
  want+=("runtimes/$rid/native/$name")
  got=$(machine_of "$unpacked/runtimes/$rid/native/$name" 2>/dev/null)
  if [ "$got" = "$machine" ]; then
    pass "$rid: $name built for $machine"
  else
    fail "$rid: $name is ${got:-missing}, wanted $machine"
  fi
done
got=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | grep -v '^package/services/metadata/core-properties/[0-9a-f]*\.psmdcp$' | sort)
if [ "$got" = "$(printf '%s\n' "${want[@]}" | sort)" ] &&
  [ "$(find "$unpacked/package" -name '*.psmdcp' | wc -l)" = 1 ]; then
  pass "the files: the manifest, the parts, the managed assembly and its documentation, the readme, the vendor-prefix notice, each runtime's library"
else
  fail "the files:"
  printf '%s\n' "$got"
fi
# Windows file names ignore case: a native library named as the managed
# assembly (varnet.dll beside Varnet.dll) would be the same file where both
# are copied, beside the program or in a publish folder. Every managed
# assembly against every native file, by name and by name less extension.
expect_output "no native file named as a managed assembly, case aside" "ok" "$python" -c '
import os, sys
root = sys.argv[1]
files = [os.path.relpath(os.path.join(folder, name), root)
         for folder, _, names in os.walk(root) for name in names]
managed = [path for path in files if path.startswith("lib" + os.sep) and path.endswith(".dll")]
native = [path for path in files if path.startswith("runtimes" + os.sep)]
base = lambda path: os.path.basename(path).casefold()
stem = lambda path: base(path).rsplit(".", 1)[0]
problems = ["%s and %s" % (n, m) for m in managed for n in native
            if base(n) == base(m) or stem(n) == stem(m)]
print("; ".join(problems) or ("no managed assembly" if not managed else "ok"))
' "$unpacked"
# What a package reader needs: a content type for each file's extension, the
# relationships' targets present; and the manifest's metadata, its readme
# the C# one (whose links, shown on a package page, must lead somewhere).
expect_output "packaging parts and .nuspec, the readme" "ok" "$python" -c '
import os, re, sys, xml.etree.ElementTree as tree
root, version, readme, csharp_readme = sys.argv[1:5]
problems = []
opc = "{http://schemas.openxmlformats.org/package/2006/"
types = {d.get("Extension") for d in tree.parse(os.path.join(root, "[Content_Types].xml")).getroot()
         if d.tag == opc + "content-types}Default"}
for folder, _, files in os.walk(root):
    for name in files:
        if name != "[Content_Types].xml" and name.rpartition(".")[2] not in types:
            problems.append("no content type for " + name)
targets = {r.get("Type").rsplit("/", 1)[1]: r.get("Target")
           for r in tree.parse(os.path.join(root, "_rels", ".rels")).getroot()}
for kind in ("manifest", "core-properties"):
    if not os.path.isfile(root + targets.get(kind, "/missing")):
        problems.append("the %s relationship leads nowhere" % kind)
metadata = tree.parse(os.path.join(root, "Varnet.nuspec")).getroot()[0]
get = lambda name: metadata.find(metadata.tag[:-8] + name)
paragraph = " ".join(re.split(r"\n\n", open(readme, encoding="utf-8").read())[1].split())
wanted = {"id": "Varnet", "version": version, "license": "MIT"}
for name, want in wanted.items():
    if get(name) is None or get(name).text != want:
        problems.append("%s is not %s" % (name, want))
if get("license").get("type") != "expression":
    problems.append("the licence is no expression")
for name in ("authors", "projectUrl"):
    if get(name) is None or not get(name).text.strip():
        problems.append("no " + name)
if not get("description").text.startswith(paragraph.split(". ")[0] + ". "):
    problems.append("the description does not start with the first sentence of the README")
shipped = os.path.join(root, get("readme").text if get("readme") is not None else "missing")
if not os.path.isfile(shipped) or open(shipped, "rb").read() != open(csharp_readme, "rb").read():
    problems.append("the readme is not examples/csharp/nuget/README.md")
elif re.search(r"\]\((?!https?:)", open(shipped, encoding="utf-8").read()):
    problems.append("the readme has a relative link")
else:
    listed = open(shipped, encoding="utf-8").read().split("\n\n")[1]
    problems += ["the readme\x27s runtime list lacks " + rid for rid in sorted(os.listdir(os.path.join(root, "runtimes")))
                 if "`%s`" % rid not in listed]
print("; ".join(problems) or "ok")
' "$unpacked" "$version" "$examples/../README.md" "$examples/csharp/nuget/README.md"
# Varnet.xml, which IDEs show: every public member, each with its summary.
expect_output "Varnet.Net.xml: every public member, a summary each" "ok" "$python" -c '
import sys, xml.etree.ElementTree as tree
doc = tree.parse(sys.argv[1]).getroot()
members = {m.get("name"): "".join(m.find("summary").itertext()).strip() if m.find("summary") is not None else ""
           for m in doc.iter("member")}
want = {"T:Varnet", "F:Varnet.BufferSize", "F:Varnet.HardwareIdCount", "M:Varnet.Vendor", "M:Varnet.Model",
        "M:Varnet.Field(System.String)", "M:Varnet.FieldNames", "M:Varnet.HardwareIds",
        "M:Varnet.FromTable(System.Byte[])", "T:Varnet.Table", "M:Varnet.Table.Vendor", "M:Varnet.Table.Model",
        "M:Varnet.Table.Field(System.String)", "M:Varnet.Table.Fields", "M:Varnet.Table.HardwareIds",
        "M:Varnet.Table.Dispose"}
problems = ["%s is missing" % name for name in sorted(want - set(members))]
problems += ["%s is no public member" % name for name in sorted(set(members) - want)]
problems += ["%s has no summary" % name for name in sorted(want & set(members)) if not members[name]]
if doc.findtext("assembly/name") != "Varnet.Net":
    problems.append("the assembly is not Varnet.Net")
print("; ".join(problems) or "ok")
' "$unpacked/lib/netstandard2.0/Varnet.Net.xml"

# A user's program: built against the package's assembly, which is copied
# beside it with the runtime's library (what a .NET build does from
# runtimes/, and what a Mono user does by hand).
mkdir "$work/app" "$work/bare"
mcs -nologo -warn:4 -warnaserror+ -r:"$unpacked/$assembly" -out:"$work/app/PackageCheck.exe" \
  "$(dirname "$0")/PackageCheck.cs" || { fail "mcs against the package's Varnet.Net.dll"; finish; exit; }
cp "$unpacked/$assembly" "$work/app/PackageCheck.exe" "$work/bare/"
cp "$unpacked/$assembly" "$unpacked/runtimes/linux-x64/native/libvarnet.so" "$work/app/"
export LC_ALL=C.UTF-8
expect_output "mono, the package's Varnet.Net.dll and linux-x64 library: answers, ArgumentException, a table, the assembly" \
  "$(printf '%s\n' "vendor: $sample_vendor" "model: $sample_model" "systemProductName: $sample_model" \
    "hardwareId3: 06febdfd-4024-5d8b-b9c9-5481e6db6e4d" \
    "unknown name: ArgumentException" \
    "table: $sample_vendor / $sample_model, source table, hardwareId3: 06febdfd-4024-5d8b-b9c9-5481e6db6e4d" \
    "assembly: Varnet.Net" "version: $version.0" "references: mscorlib" \
    "public: Field FieldNames FromTable HardwareIds Model Vendor" \
    "public of Varnet.Table: Dispose Field Fields HardwareIds Model Vendor")" \
  serve_table "$examples/kestrel-k14.rsmb" mono "$work/app/PackageCheck.exe" "$examples/kestrel-k14.rsmb"
expect_failure "no library beside it: DllNotFoundException naming the file and the folder" \
  "cannot load Varnet: looked for libvarnet.so (or the file a dllmap in the program's .config names) beside the program in $work/bare/" \
  mono "$work/bare/PackageCheck.exe"
finish

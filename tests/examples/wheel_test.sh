#!/usr/bin/env bash
# The wheels that scripts/binding-packages.sh makes: each holds the binding and the
# library built for its platform's machine, under the right tags and
# metadata, its description the Python readme; the x86-64 one, installed into a fresh venv with pip and no
# index, answers on a table served in a private mount namespace (as root)
# with nothing else set, and uninstalls cleanly.
# Usage: wheel_test.sh WHEEL_DIR
set -u
wheels=$1
. "$(dirname "$0")/common.sh"

python=/usr/bin/python3  # Debian's, whose venv and pip the project installs
require_command "$python" "Debian package python3"
"$python" -c 'import ensurepip, venv' 2>/dev/null || skip_or_fail "needs Debian package python3-venv"
require_command readelf "Debian package binutils"
require_firmware_namespace

work=$(mktemp -d /tmp/varnet-wheel-XXXXXX)
trap 'rm -rf "$work"' EXIT
version=$(project_version)
# The README's first paragraph on one line, whose first sentence is the summary.
paragraph=$(awk 'NR > 1 && NF { text = text (text ? " " : "") $0; next } text { exit } END { print text }' \
  "$examples/../README.md" | tr -s ' ')

# A field of a dist-info file ("Key: value").
field_of() { sed -n "s/^$1: //p" "$2" | head -n 1; }

# tag, the library in the package, its machine
platforms=(
  "manylinux2014_x86_64 libvarnet.so.1 elf-62"
  "manylinux2014_aarch64 libvarnet.so.1 elf-183"
  "manylinux2014_armv7l libvarnet.so.1 elf-40"
  "win32 varnet.dll pe-14c"
  "win_amd64 varnet.dll pe-8664"
  "win_arm64 varnet.dll pe-aa64"
)
for platform in "${platforms[@]}"; do
  read -r tag name machine <<<"$platform"
  wheel=$wheels/varnet-$version-py3-none-$tag.whl
  if [ ! -f "$wheel" ]; then
    fail "$tag: no $wheel"
    continue
  fi
  unpacked=$work/$tag
  "$python" -m zipfile -e "$wheel" "$unpacked"
  info=$unpacked/varnet-$version.dist-info
  want=$(printf '%s\n' varnet/__init__.py varnet/__main__.py "varnet/$name" \
    "varnet-$version.dist-info/"{LICENSE,vendor-prefixes.LICENSE,METADATA,RECORD,WHEEL,top_level.txt} | sort)
  got=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort)
  if [ "$got" = "$want" ]; then pass "$tag: the files"; else fail "$tag: the files: $got"; fi
  if [ "$(machine_of "$unpacked/varnet/$name")" = "$machine" ]; then
    pass "$tag: $name built for $machine"
  else
    fail "$tag: $name is $(machine_of "$unpacked/varnet/$name"), wanted $machine"
  fi
  if cmp -s "$unpacked/varnet/__init__.py" "$examples/python/varnet.py"; then
    pass "$tag: the binding is examples/python/varnet.py"
  else
    fail "$tag: the binding differs from examples/python/varnet.py"
  fi
  if [ "$(field_of Tag "$info/WHEEL")" = "py3-none-$tag" ] &&
    [ "$(field_of Root-Is-Purelib "$info/WHEEL")" = false ]; then
    pass "$tag: WHEEL's tag, not pure"
  else
    fail "$tag: WHEEL: $(cat "$info/WHEEL")"
  fi
  summary=$(field_of Summary "$info/METADATA")
  if [ "$(field_of Name "$info/METADATA")" = varnet ] &&
    [ "$(field_of Version "$info/METADATA")" = "$version" ] &&
    [ "$(field_of License "$info/METADATA")" = MIT ] &&
    [ "$(field_of Requires-Python "$info/METADATA")" = ">=3.6" ] &&
    [[ $summary == *. && $summary != *". "* && "$paragraph " == "$summary "* ]]; then
    pass "$tag: METADATA: name, version $version, licence, Requires-Python, the README's first sentence"
  else
    fail "$tag: METADATA"
    head -n 12 "$info/METADATA"
  fi
  # The description is the body after the headers' blank line; a package
  # index shows it, where a link relative to the repository leads nowhere.
  if [ "$(field_of Description-Content-Type "$info/METADATA")" = text/markdown ] &&
    cmp -s <(sed '1,/^$/d' "$info/METADATA") "$examples/python/wheel/README.md" &&
    ! grep -qP '\]\((?!https?:)' "$examples/python/wheel/README.md"; then
    pass "$tag: METADATA's description is the Python readme, in Markdown, no relative link"
  else
    fail "$tag: METADATA's description is not examples/python/wheel/README.md"
  fi
  # manylinux2014: nothing from glibc newer than 2.17, no library but libc.
  if [ "${machine%%-*}" = elf ]; then
    newest=$(readelf -V "$unpacked/varnet/$name" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)
    needed=$(readelf -d "$unpacked/varnet/$name" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
    if [ "$(printf '%s\n' "$newest" GLIBC_2.17 | sort -V | tail -n 1)" = GLIBC_2.17 ] &&
      [ "$needed" = "libc.so.6 " ]; then
      pass "$tag: glibc 2.17 at most ($newest), libc alone"
    else
      fail "$tag: $newest, needs $needed"
    fi
  fi
done

# A user's install: a fresh venv, pip from the wheel alone, no network.
wheel=$wheels/varnet-$version-py3-none-manylinux2014_x86_64.whl
if "$python" -m venv "$work/venv" >"$work/venv.log" 2>&1 &&
  "$work/venv/bin/pip" install --no-index --disable-pip-version-check -q "$wheel" >>"$work/venv.log" 2>&1; then
  pass "pip install --no-index into a fresh venv"
else
  fail "pip install --no-index into a fresh venv"
  cat "$work/venv.log"
fi
mkdir "$work/elsewhere" "$work/decoy"
# The system's search offers files that load as no library: the package's own must be taken.
: >"$work/decoy/libvarnet.so.1"
: >"$work/decoy/libvarnet.so"
in_venv() {
  serve_table "$examples/kestrel-k14.rsmb" env -u VARNET_LIBRARY -u PYTHONPATH PYTHONIOENCODING=utf-8 \
    LD_LIBRARY_PATH="$work/decoy" sh -c 'cd "$0" && exec "$@"' "$work/elsewhere" "$work/venv/bin/python" "$@"
}
expect_output "the installed package: answers, a field, hardware IDs, KeyError, TypeError, its version, its own library" \
  "$(printf '%s\n' "$sample_vendor" "$sample_model" "$sample_model" 10 \
    "15 06febdfd-4024-5d8b-b9c9-5481e6db6e4d" "KeyError: did you mean 'systemProductName'?" TypeError \
    "table: $sample_vendor / $sample_model, source table" "$version" "the package's library")" \
  in_venv -c '
import os, sys, varnet
got = [varnet.vendor(), varnet.model(), varnet.field("systemProductName"), varnet.field("chassisType")]
ids = varnet.hardware_ids()
got.append("%d %s" % (len(ids), ids[3]))
for name in ("SystemProductName", None):
    try:
        varnet.field(name)
    except KeyError as error:
        got.append("KeyError: " + error.args[0].split(": ")[-1])
    except TypeError as error:
        got.append(type(error).__name__)
with varnet.from_table(open(sys.argv[1], "rb").read()) as table:
    got.append("table: %s / %s, source %s" % (table.vendor(), table.model(), table.fields()["source"]))
got.append(varnet.__version__)
package = os.path.dirname(os.path.realpath(varnet.__file__))
library = os.path.realpath(varnet.load()._name)
inside = package.startswith(os.path.realpath(sys.prefix)) and os.path.dirname(library) == package
got.append("the package'"'"'s library" if inside else "%s from %s" % (library, package))
print("\n".join(got))' "$examples/kestrel-k14.rsmb"
# The answers, then the identity fields: the first four lines, and how many
# hardware IDs follow (python_test.sh holds each line to varnet-query's).
module_lines() {
  local out
  out=$(in_venv -m varnet 2>&1)
  printf '%s\n' "$out" | head -n 4
  printf '%s\n' "$out" | grep -c '^hardwareId[0-9]*: [0-9a-f-]\{36\}$'
}
expect_output "python -m varnet: the answers, the maker and model, the 15 hardware IDs" \
  "$(printf '%s\n' "vendor: $sample_vendor" "model: $sample_model" \
    $'computerMaker: Kestrel Werkst\xc3\xa4tten' "computerModel: $sample_model" 15)" module_lines
site=$("$work/venv/bin/python" -c 'import sysconfig; print(sysconfig.get_paths()["platlib"])')
if "$work/venv/bin/pip" uninstall -y -q varnet >/dev/null 2>&1 && [ ! -e "$site/varnet" ] &&
  ! ls -d "$site"/varnet-* >/dev/null 2>&1; then
  pass "pip uninstall removes every file"
else
  fail "pip uninstall left $(ls -d "$site"/varnet* 2>/dev/null)"
fi
finish

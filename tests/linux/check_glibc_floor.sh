#!/usr/bin/env bash
# Every ELF file given, or found in a folder given, runs on glibc 2.17 and
# later (on 64-bit RISC-V 2.27, the first glibc there is): it needs no symbol
# version newer than that, no library but the C library's (a new libstdc++ or
# libgcc_s would bring its own floor), and libdl.so.2 when it takes the dl
# functions in their old version, which glibc before 2.34 keeps there.
# Usage: check_glibc_floor.sh FILE|FOLDER...
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
require_command objdump "Debian package binutils"
require_command readelf "Debian package binutils"

passed=0
failed=0
check() {
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}
is_elf() { [ "$(head -c 4 "$1" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ]; }
# The floor by the file's machine (e_machine; 243 is RISC-V).
floor_of() { [ "$(od -An -tu2 -j18 -N2 "$1" | tr -d ' ')" = 243 ] && echo 2.27 || echo 2.17; }

files=()
for given in "$@"; do
  if [ -d "$given" ]; then
    while IFS= read -r -d '' file; do
      is_elf "$file" && files+=("$file")
    done < <(find "$given" -type f -print0)
  else
    files+=("$given")
  fi
done
check "ELF files found in: $*" '[ ${#files[@]} -gt 0 ]'
for file in "${files[@]}"; do
  name=${file#"${1%/}"/}
  floor=GLIBC_$(floor_of "$file")
  symbols=$(objdump -T "$file")
  newest=$(printf '%s\n' "$symbols" | grep -o 'GLIBC_2\.[0-9.]*' | sort -V | tail -n 1)
  needed=$(readelf -d "$file" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | LC_ALL=C sort | tr '\n' ' ')
  check "$name needs ${newest:-no glibc version}, newer than $floor" \
    '[ -z "$newest" ] || [ "$(printf "%s\n" "$newest" $floor | sort -V | tail -n 1)" = $floor ]'
  check "$name needs only the C library, needs: $needed" \
    '[[ " $needed" =~ ^(\ (ld-linux-[a-z0-9-]+\.so\.[0-9]|libc\.so\.6|libdl\.so\.2))*\ $ ]]'
  # The dl functions in a version before 2.34's: each machine's first.
  if printf '%s\n' "$symbols" | grep -qE '\(GLIBC_2\.(2\.5|4|17|27)\) +dl[a-z]+$'; then
    check "$name takes the old dl functions, so needs libdl.so.2" '[[ $needed == *libdl.so.2* ]]'
  fi
done
echo "glibc floor checks: $passed passed, $failed failed"
[ "$failed" = 0 ]

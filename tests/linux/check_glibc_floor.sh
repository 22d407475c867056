#!/usr/bin/env bash
# Every ELF file given, or found in a folder given, runs on glibc 2.17 and
# later: it needs no symbol version newer than GLIBC_2.17, no library but the
# C library's (a new libstdc++ or libgcc_s would bring its own floor), and
# libdl.so.2 when it takes the dl functions in their old version, which
# glibc before 2.34 keeps there. Usage: check_glibc_floor.sh FILE|FOLDER...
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
  symbols=$(objdump -T "$file")
  newest=$(printf '%s\n' "$symbols" | grep -o 'GLIBC_2\.[0-9.]*' | sort -V | tail -n 1)
  needed=$(readelf -d "$file" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | LC_ALL=C sort | tr '\n' ' ')
  check "$name needs ${newest:-no glibc version}, newer than GLIBC_2.17" \
    '[ -z "$newest" ] || [ "$(printf "%s\n" "$newest" GLIBC_2.17 | sort -V | tail -n 1)" = GLIBC_2.17 ]'
  check "$name needs only the C library, needs: $needed" \
    '[[ " $needed" =~ ^(\ (ld-linux-x86-64\.so\.2|libc\.so\.6|libdl\.so\.2))*\ $ ]]'
  if printf '%s\n' "$symbols" | grep -qE '\(GLIBC_2\.(2\.5|17)\) +dl[a-z]+$'; then
    check "$name takes the old dl functions, so needs libdl.so.2" '[[ $needed == *libdl.so.2* ]]'
  fi
done
echo "glibc floor checks: $passed passed, $failed failed"
[ "$failed" = 0 ]

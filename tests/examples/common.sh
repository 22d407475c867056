# shellcheck shell=bash
# Shared by the host-language example tests: the firmware tables they are
# served, and how a case is checked.
examples=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../examples" && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/../lib/require.sh"

# What the library answers for examples/kestrel-k14.rsmb.
sample_vendor="Kestrel Firmware"
sample_model=$'Kestrel K14 Caf\xc3\xa9'
# And for the table write_wide_table makes: text beyond U+FFFF, which the
# library sends as one 3-byte sequence per surrogate half.
wide_vendor=$'Falke \xf0\x9f\xa6\x85'
wide_model=$'Caf\xc3\xa9 \xe2\x98\x95 \xf0\x9f\x98\x80'

require_firmware_namespace() {
  [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
    skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"
}

# Runs "$@" with raw table $1 served as /sys/firmware/dmi/tables.
serve_table() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../linux/serve_table.sh" "$@"
}

# Writes raw table $1: a type 0 with vendor $wide_vendor, a type 1 with
# product $wide_model, the end-of-table structure.
write_wide_table() {
  {
    printf '\0\22\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0%s\0\0' "$wide_vendor"
    printf '\1\10\1\0\0\1\0\0%s\0\0' "$wide_model"
    printf '\177\4\2\0\0\0'
  } > "$1.structures"
  local size
  size=$(stat -c %s "$1.structures")
  { printf '\0\3\4\0%b\0\0\0' "\\x$(printf %02x "$size")" && cat "$1.structures"; } > "$1"
}

# The machine a library is built for, as its header says: elf-62 (x86-64),
# elf-183 (aarch64), elf-40 (32-bit ARM), pe-14c (x86), pe-8664 (x64), pe-aa64 (ARM64).
machine_of() {
  local file=$1 pe
  case $(od -An -tx1 -N4 "$file" | tr -d ' \n') in
  7f454c46) echo "elf-$(od -An -tu2 -j18 -N2 "$file" | tr -d ' ')" ;;
  4d5a*)
    pe=$(od -An -tu4 -j60 -N4 "$file" | tr -d ' ')
    [ "$(od -An -tx1 -j"$pe" -N4 "$file" | tr -d ' \n')" = 50450000 ] &&
      printf 'pe-%x\n' "$(od -An -tu2 -j$((pe + 4)) -N2 "$file" | tr -d ' ')"
    ;;
  *) echo unknown ;;
  esac
}

# The project's one version, from CMakeLists.txt's project().
project_version() {
  sed -n 's/^project(varnet VERSION \([0-9.]*\).*/\1/p' "$examples/../CMakeLists.txt"
}

# Builds $1/libvarnet.so.1 as a library of Varnet 1.0 is: the two first
# exports, no GetDeviceField. With $2 "1.1", a GetDeviceField too that knows
# none of the names since 1.2.0 (here: no name at all).
write_old_library() {
  mkdir -p "$1"
  {
    printf 'int GetDeviceVendor(char *b) { b[0] = 0; return 0; }\nint GetDeviceModel(char *b) { b[0] = 0; return 0; }\n'
    [ "${2:-}" != 1.1 ] || printf 'int GetDeviceField(const char *n, char *b) { (void)n; if (b) b[0] = 0; return -1; }\n'
  } | cc -shared -fPIC -x c -o "$1/libvarnet.so.1" -
}

passed=0
failed=0
pass() {
  echo "ok: $1"
  passed=$((passed + 1))
}
fail() {
  echo "FAILED: $1"
  failed=$((failed + 1))
}

# Runs "$@" (stderr included) and wants exactly "vendor: $2\nmodel: $3".
expect_answers() {
  local name=$1 want
  want=$(printf 'vendor: %s\nmodel: %s' "$2" "$3")
  shift 3
  expect_output "$name" "$want" "$@"
}

# Runs "$@" (stderr included) and wants exactly $2.
expect_output() {
  local name=$1 want=$2 got
  shift 2
  got=$("$@" 2>&1)
  if [ "$got" = "$want" ]; then
    pass "$name"
  else
    fail "$name"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | cat -v
  fi
}

# Runs "$@" and wants exit 1 with $2 in its message.
expect_failure() {
  local name=$1 want=$2 got status
  shift 2
  got=$("$@" 2>&1)
  status=$?
  if [ "$status" = 1 ] && [[ $got == *"$want"* ]]; then
    pass "$name"
  else
    fail "$name (exit $status, wanted 1 and '$want')"
    printf '%s\n' "$got"
  fi
}

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}

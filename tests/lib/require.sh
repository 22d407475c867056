# Shared by the shell tests: a missing prerequisite skips (exit 77) with a
# message naming it, and fails when CI is set.
skip_or_fail() {
  if [ -n "${CI:-}" ]; then
    echo "FAILED: $*" >&2
    exit 1
  fi
  echo "SKIPPED: $*" >&2
  exit 77
}

require_command() {
  command -v "$1" >/dev/null 2>&1 || skip_or_fail "needs '$1' ($2)"
}

# Runs "$@" with /sys/class/dmi/id filled from the files in folder $1, in a
# private mount namespace (needs root).
with_dmi_id() {
  local values=$1
  shift
  unshare -m sh -c 'mount -t tmpfs none /sys/class && mkdir -p /sys/class/dmi/id &&
    cp "$0"/* /sys/class/dmi/id/ && exec "$@"' "$values" "$@"
}

can_fake_firmware() {
  [ "$(id -u)" = 0 ] && unshare -m sh -c 'mount -t tmpfs none /sys/class' 2>/dev/null
}

# Writes firmware value files into folder $1 from NAME=HEX pairs.
write_dmi_values() {
  local folder=$1 pair
  shift
  mkdir -p "$folder"
  for pair in "$@"; do
    printf "$(printf '%s' "${pair#*=}" | sed 's/../\\x&/g')\n" > "$folder/${pair%%=*}"
  done
}

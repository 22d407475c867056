#!/usr/bin/env bash
# A program run under the emulator maps only libraries of its cross root, or
# the one built here, and its thread comes back. When the thread does not,
# this says so and the threaded tests, which require this one, are not run:
# they would each hang until their time-out. The tool, which opens the
# library with dlopen after the system's search, is held to the same for
# its cases that load it (--version, -V): the objects its loader starts,
# as the guest's loader names them (LD_DEBUG), must be the cross root's or
# built here, and -V must name the library built here.
# Usage: cross_root.sh CROSS_ROOT BUILT_FOLDER CROSS_ROOT_PROGRAM [TOOL]
# VARNET_RUN_PREFIX: the emulator.
set -u
root=$(realpath "$1") built=$(realpath "$2") program=$3 tool=${4:-}
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
limit=30  # a bound on a hang: a working emulator answers in well under a second

output=$(timeout "$limit" "${emulator[@]}" "$program" 2>&1)
status=$?
failed=0
libraries=$(printf '%s\n' "$output" | sed -n 's/^library: //p' | LC_ALL=C sort -u)
[ -n "$libraries" ] || { echo "FAILED: no libraries listed"; failed=1; }
while IFS= read -r library; do
  [ -n "$library" ] || continue
  case $(realpath "$library") in
    "$root"/* | "$built"/*) echo "ok: $library" ;;
    *) echo "FAILED: $library lies outside the cross root $root" && failed=1 ;;
  esac
done <<<"$libraries"
if [ "$status" = 124 ]; then
  echo "FAILED: the emulator cannot run a threaded program: its thread did not come back in" \
    "$limit s (${emulator[*]} $program); the threaded tests are not run"
  failed=1
elif [ "$status" != 0 ]; then
  printf '%s\n' "$output" | grep -v '^library: '
  echo "FAILED: $program exited with $status"
  failed=1
else
  printf '%s\n' "$output" | grep -v '^library: '
fi

# The host file behind a guest's path, as qemu-user's -L finds it: the path
# under the root when it is there, else the host's own.
host_file() {
  if [ -e "$root$1" ]; then realpath "$root$1"; else realpath "$1" 2>/dev/null || echo "$1"; fi
}
for arguments in --version -V; do
  [ -n "$tool" ] || break
  output=$(QEMU_SET_ENV=LD_DEBUG=libs timeout "$limit" "${emulator[@]}" "$tool" $arguments 2>&1)
  objects=$(printf '%s\n' "$output" | sed -n 's/^ *[0-9]*:[[:space:]]*calling init: //p' | LC_ALL=C sort -u)
  grep -q 'libvarnet\.so' <<<"$objects" || { echo "FAILED: varnet-query $arguments loaded no libvarnet.so"; failed=1; }
  outside=0
  while IFS= read -r object; do
    [ -n "$object" ] || continue
    case $(host_file "$object") in
      "$root"/* | "$built"/*) ;;
      *) echo "FAILED: varnet-query $arguments loaded $object, outside the cross root and this build" &&
        outside=1 failed=1 ;;
    esac
  done <<<"$objects"
  if [ "$arguments" = -V ]; then
    library=$(printf '%s\n' "$output" | sed -n 's/^library: \([^ ]*\).*/\1/p')
    case $(host_file "${library:-none}") in
      "$built"/*) echo "ok: varnet-query -V: $library" ;;
      *) echo "FAILED: varnet-query -V names ${library:-no library}, not the one built in $built" && failed=1 ;;
    esac
  elif [ "$outside" = 0 ]; then
    echo "ok: varnet-query --version: $(tr '\n' ' ' <<<"$objects")"
  fi
done
[ "$failed" = 0 ]

#!/usr/bin/env bash
# A program run under the emulator maps only libraries of its cross root, or
# the one built here, and its thread comes back. When the thread does not,
# this says so and the threaded tests, which require this one, are not run:
# they would each hang until their time-out.
# Usage: cross_root.sh CROSS_ROOT BUILT_FOLDER CROSS_ROOT_PROGRAM
# VARNET_RUN_PREFIX: the emulator.
set -u
root=$(realpath "$1") built=$(realpath "$2") program=$3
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
[ "$failed" = 0 ]

#!/usr/bin/env bash
# What an install (and so each archive) gives a host's developer to test on a
# given table, used as docs/testing-hosts.md uses it: the shipped script
# serves the shipped sample to the installed varnet-query, as root and, with
# the id files that varnet-query --write-id-files makes, to an ordinary user.
# Usage: testing_kit.sh CMAKE BUILD_FOLDER
# VARNET_RUN_PREFIX: the emulator that starts the tool, when it is built for
# another machine.
set -u
cmake=$1 build=$2
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a firmware table under /sys/firmware"
work=$(mktemp -d /tmp/varnet-kit-XXXXXX)
chmod 755 "$work"  # the ordinary user runs the installed tool from here
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null || exit 1
kit=$work/prefix/share/varnet/testing query=$work/prefix/bin/varnet-query
failures=0

expect() {  # NAME WANT COMMAND...: the command's stdout must be WANT
  local name=$1 want=$2 got
  shift 2
  got=$("$@" 2>"$work/err")
  if [ "$got" = "$want" ]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: got '$got', want '$want'"
    sed 's/^/  /' "$work/err"
    failures=$((failures + 1))
  fi
}

for file in serve-table.sh kestrel-k14.rsmb helgrind.supp; do
  expect "the kit holds $file" yes sh -c '[ -f "$0" ] && echo yes' "$kit/$file"
done
expect "root gets the served table" $'Kestrel K14 Caf\xc3\xa9' \
  bash "$kit/serve-table.sh" "$kit/kestrel-k14.rsmb" "${emulator[@]}" "$query" \
  --field systemProductName

# As docs/testing-hosts.md has it: the table root-only, as the kernel keeps
# it, and the id files made from it in a fresh /sys/class.
user_run() {
  bash "$kit/serve-table.sh" "$kit/kestrel-k14.rsmb" sh -c '
    chmod 0400 /sys/firmware/dmi/tables/*
    mount -t tmpfs -o mode=755 none /sys/class
    "$@" --table /sys/firmware/dmi/tables --write-id-files /sys/class/dmi/id
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@" '"$*" \
    _ "${emulator[@]}" "$query"
}
expect "an ordinary user gets the id files' answers" \
  $'vendor: "Kestrel Firmware"\nmodel: "Kestrel K14 Caf\xc3\xa9"\nsource: id-files' user_run
expect "an ordinary user gets the public fields" "K-Series" user_run --field systemFamily
user_run --field systemSerialNumber >/dev/null 2>&1
expect "an ordinary user gets no serial number" "exit 1" echo "exit $?"
[ "$failures" = 0 ]

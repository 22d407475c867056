#!/usr/bin/env bash
# virtualization, for every corpus table and a few crafted at the edges of
# the rules, against `systemd-detect-virt --vm`: in a private mount
# namespace it reads the table's id files (/sys/class/dmi/id, as
# varnet-query --write-id-files writes them) and its first BIOS structure
# (/sys/firmware/dmi/entries/0-0/raw), under qemu-x86_64 with the
# hypervisor bit off, so that this machine's processor does not answer. The
# library answers for the same table served as this machine's. A system of
# "Microsoft Corporation" / "Virtual Machine" (Hyper-V, which systemd knows
# only by the processor) is "microsoft" here and "none" there.
# Usage: virt_systemd.sh VARNET_QUERY CORPUS_FOLDER; VARNET_RUN_PREFIX runs a
# tool built for another machine.
set -u
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
query=("${emulator[@]}" "$1") corpus=$2
# The library built beside the tool, not one that a .deb test (this run's or
# another's on the machine) has installed meanwhile, which the system's search
# would find first.
built=$(cd "$(dirname "$1")" && pwd)
export LD_LIBRARY_PATH="$built${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/../lib/structures.sh"
require_command systemd-detect-virt "Debian package systemd"
require_command qemu-x86_64 "Debian package qemu-user"
require_command python3 "Debian package python3"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  skip_or_fail "needs root and unshare to serve a table's files"
tables=("$corpus"/*.rsmb)
[ -f "${tables[0]}" ] || skip_or_fail "no corpus tables in $corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Usage: crafted NAME BIOS_VENDOR BIOS_LENGTH BYTE_13 MAKER PRODUCT VERSION BOARD_MAKER:
# a table whose second system structure says QEMU, which neither reads.
crafted() {
  raw_table "$work/$1.rsmb" "$(structure 0 "$3" 4:1 5:2 0x13:"$4" -- "$2" 1.0)$(
    structure 1 0x1B 4:1 5:2 6:3 -- "$5" "$6" "$7")$(structure 1 0x1B 4:1 -- QEMU)$(
    structure 2 0x08 4:1 -- "$8")$(structure 3 0x15 5:0x03)$(structure 127 4)"
}
crafted ec2-vm "Amazon EC2" 0x18 0x10 Acme m5.large 1.0 Acme
crafted ec2-bare "Amazon EC2" 0x18 0 "Amazon EC2" m5.large 1.0 QEMU
crafted ec2-metal-vm-bit Acme 0x18 0x10 "Amazon EC2" m5.metal 1.0 Acme
crafted bit-only Acme 0x18 0x10 Acme Roadrunner 1.0 Acme
crafted bit-past-short-bios Acme 0x13 0x10 Acme Roadrunner 1.0 Acme
crafted board-qemu Acme 0x18 0 Acme Roadrunner 1.0 "QEMU Inc"
crafted version-kvm Acme 0x18 0 Acme Roadrunner "KVM 8.2" Acme
crafted product-before-maker Acme 0x18 0 VMware "Parallels Virtual" 1.0 Acme
crafted case-and-space Acme 0x18 0 qemu " KVM" Xen- Acme
crafted plain Acme 0x18 0 Acme Roadrunner 1.0 Acme
crafted hyper-v Acme 0x18 0 "Microsoft Corporation" "Virtual Machine" 7.0 Acme
# EC2 bare metal, the bit unreadable, the product's line break kept: systemd
# reads the id file's first line, "m5.metal", and so does the library.
crafted ec2-metal-line-break "Amazon EC2" 0x13 0 "Amazon EC2" $'m5.metal\n' 1.0 Acme
crafted ec2-metal-and-more "Amazon EC2" 0x13 0 "Amazon EC2" "m5.metal x" 1.0 Acme
# A BIOS structure of 80h bytes with the bit set: systemd on x86 compares
# its length as a signed char, reads it as too short, and says none; the
# library reads the bit.
crafted long-bios-bit Acme 0x80 0x10 Acme Roadrunner 1.0 Acme
# Where the library answers otherwise on purpose (docs/hosts.md): the table,
# then systemd's word and the library's.
declare -A differs=([long-bios-bit]="none vm-other")

# Usage: oracle TABLE: systemd-detect-virt's word for TABLE.
oracle() {
  rm -rf "$work/files" && mkdir "$work/files"
  "${query[@]}" --table "$1" --write-id-files "$work/files/id" >/dev/null 2>&1 || return 1
  python3 - "$1" "$work/files/raw0" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()[8:]
at = 0
while at + 4 <= len(data) and data[at + 1] >= 4:  # the first BIOS structure, strings and all
    end = at + data[at + 1]
    while end + 1 < len(data) and data[end:end + 2] != b'\0\0':
        end += 1
    if data[at] == 0:
        open(sys.argv[2], 'wb').write(data[at:end + 2])
        break
    at = end + 2
PY
  unshare -m bash -c '
    mount -t tmpfs -o mode=755 none /sys/firmware
    if [ -s "$0/raw0" ]; then
      mkdir -p /sys/firmware/dmi/entries/0-0 && cp "$0/raw0" /sys/firmware/dmi/entries/0-0/raw
    fi
    mount -t tmpfs -o mode=755 none /sys/class && mkdir /sys/class/dmi &&
      cp -a "$0/id" /sys/class/dmi/id &&
      qemu-x86_64 -cpu qemu64,-hypervisor "$(command -v systemd-detect-virt)" --vm' "$work/files"
}

passed=0 failed=0 virtual=0
for table in "${tables[@]}" "$work"/*.rsmb; do
  name=$(basename "$table" .rsmb)
  want=$(oracle "$table")
  got=$(bash "$here/serve_table.sh" "$table" "${query[@]}" --field virtualization 2>/dev/null)
  [ $? = 77 ] && exit 77
  [ "$want" = none ] && [ "$(cat "$work/files/id/sys_vendor")" = "Microsoft Corporation" ] &&
    [ "$(cat "$work/files/id/product_name")" = "Virtual Machine" ] && want=microsoft
  [ "$want" != none ] && virtual=$((virtual + 1))
  if [ -n "${differs[$name]:-}" ]; then
    [ "$want $got" = "${differs[$name]}" ] && want=$got || want="${differs[$name]} (as pinned)"
  fi
  if [ -n "$want" ] && [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name: systemd-detect-virt says '$want', the library '$got'"
    failed=$((failed + 1))
  fi
done
echo "virtualization against systemd-detect-virt: $passed passed ($virtual virtual), $failed failed"
[ "$failed" = 0 ] && [ "$passed" -ge 40 ] && [ "$virtual" -ge 9 ]

# shellcheck shell=bash
# Runs a program with a firmware table of your choosing served to it as
# Linux shows a machine's own, to test a host of the library on that table:
#
#   bash serve-table.sh TABLE.rsmb PROGRAM [ARG...]     (as root)
#   bash serve-table.sh BOARD.dtb PROGRAM [ARG...]
#
# In a private mount namespace, a fresh tmpfs over /sys/firmware holds
# dmi/tables/DMI (the table's structures) and dmi/tables/smbios_entry_point
# (an SMBIOS 3 entry point with the table's version and length and its
# checksum, which dmidecode accepts). Only PROGRAM and what it starts see
# them; nothing else on the machine does, and they are gone when it ends.
# TABLE is in the raw layout: an 8-byte header (calling method, major, minor,
# DMI revision, 4-byte little-endian length), then the structures, as the
# sample kestrel-k14.rsmb beside this script holds it.
#
# A flattened device tree (a .dtb: its first bytes d0 0d fe ed) is served
# as the kernel shows a board's: the blob as fdt (root only), and each of
# the root node's properties as a file of its raw bytes under
# devicetree/base (readable by any user), each child of the root as a
# folder there with its own properties (deeper nodes are left out), the last
# of two properties alike kept. NOPs are passed over, and a version-16 blob
# is read as libfdt does. The script reads the blob itself
# (od and printf), so it needs no device-tree compiler; a blob over 1 MiB,
# or a property whose name is no file name, is refused.
#
# Sourced (". serve-table.sh"), it only defines write_sysfs_tables RAW
# FOLDER and write_sysfs_tree BLOB FOLDER, which lay out a table or a tree
# so (FOLDER: where /sys/firmware would be), for a namespace made by hand.

write_sysfs_tables() {
  local raw=$1 folder=$2 header size entry sum=0 byte
  read -r -a header < <(od -An -v -tu1 -N8 "$raw")
  if [ "${#header[@]}" != 8 ]; then
    echo "$raw: shorter than a raw table's 8-byte header" >&2
    return 1
  fi
  size=$(($(stat -c %s "$raw") - 8))
  # The address is where firmware would keep the table; readers of the
  # folder never use it, but a real entry point has one.
  local address=0x7f7e0000
  entry=(95 83 77 51 95 0 24 "${header[1]}" "${header[2]}" "${header[3]}" 1 0
    $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24 & 255))
    $((address & 255)) $((address >> 8 & 255)) $((address >> 16 & 255))
    $((address >> 24 & 255)) 0 0 0 0)
  for byte in "${entry[@]}"; do sum=$((sum + byte)); done
  entry[5]=$(((256 - sum % 256) % 256))
  mkdir -p "$folder" &&
    tail -c +9 "$raw" >"$folder/DMI" &&
    printf "$(printf '\\x%02x' "${entry[@]}")" >"$folder/smbios_entry_point"
}

# A blob is read into a shell array, a few hundred bytes of memory for each
# of its bytes: boards' trees are tens of KiB, so 1 MiB bounds a hostile one.
tree_limit=$((1 << 20))

# The big-endian 32-bit number at byte $1 of the array `blob`, into `word`
# (no subshell: a blob of NOPs would otherwise fork once per token).
tree_word() {
  word=$((blob[$1] << 24 | blob[$1 + 1] << 16 | blob[$1 + 2] << 8 | blob[$1 + 3]))
}

# The NUL-ended text at byte $1 of `blob`, before byte $2, into `text`;
# false when no NUL ends it there or it is longer than a file name may be.
tree_text() {
  local at=$1 end=$2 piece
  [ "$end" -le $((at + 256)) ] || end=$((at + 256))
  text=""
  while [ "$at" -lt "$end" ] && [ "${blob[at]}" != 0 ]; do
    printf -v piece '\\x%02x' "${blob[at]}"
    text+=$piece
    at=$((at + 1))
  done
  [ "$at" -lt "$end" ] && printf -v text '%b' "$text"
}

# Bytes $1 to $1 + $2 of `blob`, raw.
tree_bytes() {
  local escaped
  [ "$2" = 0 ] || { printf -v escaped '\\x%02x' "${blob[@]:$1:$2}" && printf '%b' "$escaped"; }
}

write_sysfs_tree() {
  local raw=$1 folder=$2 blob total struct end strings strings_end at token length name text word
  if [ "$(stat -c %s "$raw")" -gt "$tree_limit" ]; then
    echo "$raw: larger than 1 MiB, not a board's device tree" >&2
    return 1
  fi
  read -r -a blob < <(od -An -v -tu1 "$raw" | tr -s ' \n' ' ' && echo)
  tree_word 0
  if [ "${#blob[@]}" -lt 40 ] || [ "$word" != $((0xd00dfeed)) ]; then
    echo "$raw: not a flattened device tree" >&2
    return 1
  fi
  tree_word 4 && total=$word && tree_word 8 && struct=$word && tree_word 12 && strings=$word
  tree_word 36 && end=$((struct + word)) && tree_word 32 && strings_end=$((strings + word))
  tree_word 20 && local version=$word
  [ "$version" != 16 ] || end=$total  # no struct block size before version 17
  at=$struct && word=4
  while [ "$word" = 4 ] && [ $((at + 4)) -le "$end" ] && [ "$end" -le "${#blob[@]}" ]; do
    tree_word "$at" && at=$((at + 4))
  done
  if [ "$version" -lt 16 ] || [ "$total" -gt "${#blob[@]}" ] || [ "$end" -gt "$total" ] ||
    [ "$strings_end" -gt "$total" ] || [ "$word" != 1 ]; then
    echo "$raw: not a device tree that this script reads (version 16 and later)" >&2
    return 1
  fi
  mkdir -p "$folder/devicetree/base" && cp "$raw" "$folder/fdt" && chmod 0400 "$folder/fdt" || return 1
  while [ "$at" -lt "$end" ] && [ "${blob[at]}" != 0 ]; do at=$((at + 1)); done  # the root's name
  at=$(((at + 4) & ~3))
  # The root's properties and its children's, to the root's end; NOPs
  # skipped. Made read-only by the umask, not by a chmod for each.
  local mask depth=1 node=$folder/devicetree/base
  mask=$(umask) && umask 0222
  while [ $((at + 4)) -le "$end" ]; do
    tree_word "$at" && token=$word && at=$((at + 4))
    [ "$token" = 4 ] && continue
    if [ "$token" = 1 ]; then
      tree_text "$at" "$end" || { echo "$raw: a node's name runs out of the blob" >&2 && umask "$mask" && return 1; }
      while [ "$at" -lt "$end" ] && [ "${blob[at]}" != 0 ]; do at=$((at + 1)); done
      at=$(((at + 4) & ~3)) && depth=$((depth + 1)) && node=""
      case $text in */* | . | .. | "") ;; *)
        if [ "$depth" = 2 ]; then
          node=$folder/devicetree/base/$text
          (umask 0022 && mkdir -p "$node") || { umask "$mask" && return 1; }
        fi ;;
      esac
      continue
    fi
    if [ "$token" = 2 ]; then
      depth=$((depth - 1)) && node=""
      [ "$depth" = 0 ] && break
      continue
    fi
    [ "$token" = 3 ] || break
    tree_word "$at" && length=$word && tree_word $((at + 4))
    tree_text $((strings + word)) "$strings_end" && [ $((at + 8 + length)) -le "$end" ] || {
      echo "$raw: a property runs out of the blob, or its name is not a file name" >&2
      umask "$mask" && return 1
    }
    name=$text && at=$((at + 8))
    case $name in */* | . | .. | "") printf '%s: skipped a property named %q\n' "$raw" "$name" >&2 ;; *)
      if [ -n "$node" ]; then
        rm -f "$node/$name" && tree_bytes "$at" "$length" >"$node/$name" || { umask "$mask" && return 1; }
      fi ;;
    esac
    at=$(((at + length + 3) & ~3))
  done
  umask "$mask"
}

serve_table() {
  if [ $# -lt 2 ]; then
    echo "usage: bash serve-table.sh TABLE.rsmb|BOARD.dtb PROGRAM [ARG...]" >&2
    return 2
  fi
  if [ ! -f "$1" ] || [ ! -r "$1" ]; then
    echo "serve-table.sh: $1: not a readable file" >&2
    return 1
  fi
  local self
  self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
  unshare -m bash -c '
    set -e
    . "$1"
    mount -t tmpfs none /sys/firmware
    if [ "$(od -An -tx1 -N4 "$2" | tr -d " ")" = d00dfeed ]; then
      write_sysfs_tree "$2" /sys/firmware
    else
      write_sysfs_tables "$2" /sys/firmware/dmi/tables
    fi
    shift 2
    exec "$@"' _ "$self" "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  serve_table "$@"
  exit
fi

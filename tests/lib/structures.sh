# shellcheck shell=bash
# Crafted tables for the shell tests.
# Usage: structure TYPE LENGTH OFFSET:BYTE... [-- STRING...]: one structure
# as printf %b escapes, its formatted bytes zero but those given that it holds.
structure() {
  local type=$1 length=$(($2)) bytes=() pair text i
  shift 2
  for ((i = 0; i < length; i++)); do bytes[i]=0; done
  bytes[0]=$type bytes[1]=$length
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    pair=$1 && shift
    [ $((${pair%%:*})) -lt "$length" ] && bytes[${pair%%:*}]=$((${pair#*:}))
  done
  printf '\\x%02x' "${bytes[@]}"
  [ $# -gt 0 ] && shift
  for text in "$@"; do printf '%s\\x00' "$text"; done
  [ $# -gt 0 ] || printf '\\x00'
  printf '\\x00'
}
# Usage: raw_table FILE STREAM: STREAM (structures' escapes) in the raw
# layout, its 8-byte header saying SMBIOS 3.2.
raw_table() {
  local size
  size=$(printf '%b' "$2" | wc -c)
  printf '%b' "$(printf '\\x%02x' 0 3 2 0 $((size & 255)) $((size >> 8)) 0 0)$2" >"$1"
}

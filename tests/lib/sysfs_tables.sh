# shellcheck shell=bash
# Lays out a raw table (8-byte header: calling method, major, minor, DMI
# revision, length; then the structures) as the kernel shows it in
# /sys/firmware/dmi/tables: DMI holds the structures, smbios_entry_point a
# 24-byte SMBIOS 3 entry point carrying the table's version and length, with
# its checksum, so that dmidecode reads the folder as it reads a real one.
# Usage: write_sysfs_tables RAW FOLDER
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

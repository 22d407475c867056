/*
 * Rebuilds, from a raw SMBIOS table, the text of the ID files that the Linux kernel publishes, and
 * tells which file matches a record field. KernelIdFiles walks the table once, picks a structure
 * for each file through First and stores the text with a line feed under the file's name. One
 * table of names, offsets and record members drives both directions; the chassis type, the two
 * releases and the UUID are not plain strings and are handled separately.
 */
#include "tools/varnet-query/kernel_id_files.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "smbios/record_fields.h"
#include "tools/varnet-query/table_check.h"

namespace varnet::tool {

// Each row holds the file name, the structure type, the offset of the string's number from the
// structure's start, and the record member that IdFileOf matches.
const IdTextFile kIdTextFiles[] = {
    {"bios_vendor", 0, 0x04, &SmbiosInfo::biosVendor},
    {"bios_version", 0, 0x05, &SmbiosInfo::biosVersion},
    {"bios_date", 0, 0x08, &SmbiosInfo::biosReleaseDate},
    {"sys_vendor", 1, 0x04, &SmbiosInfo::systemManufacturer},
    {"product_name", 1, 0x05, &SmbiosInfo::systemProductName},
    {"product_version", 1, 0x06, &SmbiosInfo::systemVersion},
    {"product_serial", 1, 0x07, &SmbiosInfo::systemSerialNumber},
    {"product_sku", 1, 0x19, &SmbiosInfo::systemSkuNumber},
    {"product_family", 1, 0x1A, &SmbiosInfo::systemFamily},
    {"board_vendor", 2, 0x04, &SmbiosInfo::boardManufacturer},
    {"board_name", 2, 0x05, &SmbiosInfo::boardProduct},
    {"board_version", 2, 0x06, &SmbiosInfo::boardVersion},
    {"board_serial", 2, 0x07, &SmbiosInfo::boardSerialNumber},
    {"board_asset_tag", 2, 0x08, &SmbiosInfo::boardAssetTag},
    {"chassis_vendor", 3, 0x04, &SmbiosInfo::chassisManufacturer},
    {"chassis_version", 3, 0x06, &SmbiosInfo::chassisVersion},
    {"chassis_serial", 3, 0x07, &SmbiosInfo::chassisSerialNumber},
    {"chassis_asset_tag", 3, 0x08, &SmbiosInfo::chassisAssetTag},
};
const std::size_t kIdTextFileCount = std::size(kIdTextFiles);

namespace {

using Structures = std::vector<SmbiosStructure>;

// The kernel fills each field once, from the first structure of its type
// that holds it and that `accept`s.
template <class Accept>
const SmbiosStructure *First(const Structures &all, std::uint8_t type, std::size_t end,
                             Accept accept) {
  for (const SmbiosStructure &s : all) {
    // The length test must precede accept, which may read up to `end` without checking. A
    // structure that is too short is passed over, and a later one of the type can still serve. The
    // result points into `all`.
    if (s.Type() == type && s.formattedLength >= end && accept(s)) return &s;
  }
  return nullptr;
}

const auto kAny = [](const SmbiosStructure &) { return true; };

// A missing string and one of only spaces are published empty.
std::string KernelText(const SmbiosStructure &s, std::size_t offset) {
  const std::string_view text = s.StringAt(offset);
  return text.find_first_not_of(' ') == std::string_view::npos ? "" : std::string(text);
}

bool AllBytesAre(const std::uint8_t *bytes, std::size_t count, std::uint8_t value) {
  return std::all_of(bytes, bytes + count, [value](std::uint8_t b) { return b == value; });
}

// From 2.6 on the first three fields are printed little-endian.
std::string UuidText(const std::uint8_t *b, bool swapped) {
  // With swapping, bytes 5A 1E 47 2C 9B 03 4D 11 start the text as 2c471e5a-039b-114d; without it,
  // as 5a1e472c-9b03-4d11.
  const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  std::string text;
  for (int i = 0; i < 16; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", b[swapped ? order[i] : i]);
    text += hex;
    if (i == 3 || i == 5 || i == 7 || i == 9) text += '-';
  }
  return text;
}

void AddRelease(const Structures &all, std::size_t offset, const char *name,
                std::map<std::string, std::string> &files) {
  const auto given = [offset](const SmbiosStructure &s) {
    // Only FF in both bytes means no release; then a later structure may give one, or the file is
    // left out. Bytes 2 and 7 give "2.7".
    return s.Byte(offset) != 0xFF || s.Byte(offset + 1) != 0xFF;
  };
  if (const SmbiosStructure *s = First(all, 0, offset + 2, given)) {
    files[name] =
        std::to_string(s->Byte(offset)) + "." + std::to_string(s->Byte(offset + 1)) + "\n";
  }
}

}  // namespace

std::map<std::string, std::string> KernelIdFiles(const std::vector<std::uint8_t> &raw) {
  std::map<std::string, std::string> files;
  const Structures all = WalkTable(raw).structures;
  for (const IdTextFile &f : kIdTextFiles) {
    // A string number at 0x19 needs 0x1A formatted bytes, hence the + 1. Without such a structure
    // the name stays absent, whereas an empty string gives a lone line feed.
    if (const SmbiosStructure *s = First(all, f.type, f.offset + 1u, kAny))
      files[f.name] = KernelText(*s, f.offset) + "\n";
  }
  // The mask drops the lock bit: 0x8A gives 10.
  if (const SmbiosStructure *s = First(all, 3, 0x06, kAny))
    files["chassis_type"] = std::to_string(s->Byte(0x05) & 0x7F) + "\n";
  AddRelease(all, 0x14, "bios_release", files);
  AddRelease(all, 0x16, "ec_firmware_release", files);
  // A UUID of all 00 or all FF counts as unset, so the search goes on to the next system
  // structure.
  const auto set = [](const SmbiosStructure &s) {
    return !AllBytesAre(s.bytes + 8, 16, 0x00) && !AllBytesAre(s.bytes + 8, 16, 0xFF);
  };
  // Bytes 1 and 2 of the raw header are the major and minor version: 2.6 and 3.0 swap, 2.5 does
  // not.
  const bool swapped = raw.size() >= 3 && (raw[1] > 2 || (raw[1] == 2 && raw[2] >= 6));
  if (const SmbiosStructure *s = First(all, 1, 0x18, set))
    files["product_uuid"] = UuidText(s->bytes + 8, swapped) + "\n";
  return files;
}

std::vector<std::string> KernelIdFileNames() {
  // These four have no row in kIdTextFiles, so another computed file must be added here and in
  // IdFileOf. The list does not depend on a table, which may lack some of them.
  std::vector<std::string> names = {"chassis_type", "bios_release", "ec_firmware_release",
                                    "product_uuid"};
  for (const IdTextFile &f : kIdTextFiles) names.emplace_back(f.name);
  return names;
}

const char *IdFileOf(std::size_t field) {
  if (field >= kRecordFieldCount) return nullptr;
  const RecordField &f = kRecordFields[field];
  if (f.kind == RecordField::Kind::kUuid) return "product_uuid";
  if (f.kind == RecordField::Kind::kByte) return "chassis_type";  // the only byte
  const auto text = f.TextMember();
  // Releases are text in the record but two number bytes in the structure, so the rows below
  // cannot match them.
  if (text == &SmbiosInfo::biosRelease) return "bios_release";
  if (text == &SmbiosInfo::ecFirmwareRelease) return "ec_firmware_release";
  for (const IdTextFile &file : kIdTextFiles) {
    if (text != nullptr && file.field == text) return file.name;
  }
  return nullptr;
}

bool IsRootOnlyIdFile(const std::string &name) {
  // Linux makes these four readable by root alone; the asset tags are not among them.
  return name == "product_serial" || name == "product_uuid" || name == "board_serial" ||
         name == "chassis_serial";
}

}  // namespace varnet::tool

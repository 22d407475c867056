// The parts of the hardware IDs, read from the first structure of each type.
#include "identity/hardware_ids.h"
#include "platform/find_nul.h"
#include "platform/raw_table.h"
#include "smbios/smbios_text.h"
#include "smbios/table_walk.h"

namespace varnet {
namespace {

// String `number` of a structure's set as fwupd numbers it, which the IDs
// must match: string 1 starts right after the formatted area even where
// that is a NUL (a set that is empty, or that starts with an extra NUL, has
// an empty string 1), and a later empty string ends the set. The record
// reads such sets as holding no strings at all. False for no string.
bool FwupdString(const SmbiosStructure &s, std::uint8_t number, std::string_view *text) {
  const std::uint8_t *at = s.bytes + s.formattedLength;
  const std::uint8_t *const end = at + s.stringSetSize;
  for (unsigned index = 1; number != 0 && at < end; ++index) {
    const std::uint8_t *nul = FindNul(at, end);
    if (nul == at && index > 1) return false;
    if (index == number) {
      *text =
          std::string_view(reinterpret_cast<const char *>(at), static_cast<std::size_t>(nul - at));
      return true;
    }
    at = nul + 1;
  }
  return false;
}

struct PartReader {
  HardwareIdParts &parts;
  bool seen[4] = {};
  bool memoryShort = false;

  void Store(HardwareIdPart part, std::string_view text) {
    if (AssignAnsiText(text, parts.values[part]))
      parts.present[part] = true;
    else
      memoryShort = true;
  }
  void StoreText(HardwareIdPart part, const SmbiosStructure &s, std::size_t offset) {
    std::string_view text;
    if (offset < s.formattedLength && FwupdString(s, s.Byte(offset), &text)) Store(part, text);
  }
  void StoreHex(HardwareIdPart part, std::uint8_t value, bool twoDigits) {
    static const char kDigits[] = "0123456789abcdef";
    const char text[2] = {kDigits[value >> 4], kDigits[value & 15]};
    Store(part,
          twoDigits || value > 15 ? std::string_view(text, 2) : std::string_view(text + 1, 1));
  }

  void Read(const SmbiosStructure &s) {
    const std::uint8_t type = s.Type();
    if (type > 3 || seen[type]) return;
    seen[type] = true;
    if (type == 0) {
      StoreText(kBiosVendor, s, 0x04);
      StoreText(kBiosVersion, s, 0x05);
      // Each byte where the structure holds it, as fwupd reads them.
      if (s.formattedLength > 0x14) StoreHex(kBiosMajorRelease, s.Byte(0x14), true);
      if (s.formattedLength > 0x15) StoreHex(kBiosMinorRelease, s.Byte(0x15), true);
    } else if (type == 1) {
      StoreText(kManufacturer, s, 0x04);
      StoreText(kProductName, s, 0x05);
      StoreText(kProductSku, s, 0x19);
      StoreText(kFamily, s, 0x1A);
    } else if (type == 2) {
      StoreText(kBaseboardManufacturer, s, 0x04);
      StoreText(kBaseboardProduct, s, 0x05);
    } else if (s.formattedLength > 0x05 && s.Byte(0x05) == 0) {
      parts.present[kEnclosureKind] = true;  // 00h without its leading zeros: no digit
    } else if (s.formattedLength > 0x05) {
      StoreHex(kEnclosureKind, s.Byte(0x05), false);  // the lock bit kept
    }
  }
};

}  // namespace

bool ReadHardwareIdParts(const std::uint8_t *rawTable, std::size_t size, HardwareIdParts &parts) {
  PartReader reader{parts};
  if (rawTable != nullptr && size >= kRawHeaderSize) {
    ForEachStructure(rawTable + kRawHeaderSize, RawStreamLength(rawTable, size),
                     [&reader](const SmbiosStructure &s) { reader.Read(s); });
  }
  return !reader.memoryShort;
}

}  // namespace varnet

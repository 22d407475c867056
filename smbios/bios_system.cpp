// Decoders for BIOS Information (type 0) and System Information (type 1).
#include <cstring>

#include "smbios/smbios_info.h"
#include "smbios/smbios_text.h"

namespace varnet {
namespace {

void AssignRelease(const SmbiosStructure &s, std::size_t offset, bool padMinor, WideText &field) {
  char text[8];
  const std::size_t length = FormatRelease(s.Byte(offset), s.Byte(offset + 1), padMinor, text);
  AssignAnsiText(std::string_view(text, length), field);
}

}  // namespace

bool SmbiosInfo::ParseBiosInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  AssignAnsiText(s.StringAt(0x04), biosVendor);
  AssignAnsiText(s.StringAt(0x05), biosVersion);
  AssignAnsiText(s.StringAt(0x08), biosReleaseDate);
  if (s.formattedLength > 0x14) {
    AssignRelease(s, 0x14, true, biosRelease);
    AssignRelease(s, 0x16, false, ecFirmwareRelease);
  }
  return true;
}

bool SmbiosInfo::ParseSystemInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  AssignAnsiText(s.StringAt(0x04), systemManufacturer);
  AssignAnsiText(s.StringAt(0x05), systemProductName);
  AssignAnsiText(s.StringAt(0x06), systemVersion);
  AssignAnsiText(s.StringAt(0x07), systemSerialNumber);
  if (s.formattedLength > 0x08) {
    for (std::size_t i = 0; i < sizeof systemUuid; ++i) systemUuid[i] = s.Byte(0x08 + i);
  }
  if (s.formattedLength > 0x19) {
    AssignAnsiText(s.StringAt(0x19), systemSkuNumber);
    AssignAnsiText(s.StringAt(0x1A), systemFamily);
  }
  return true;
}

}  // namespace varnet

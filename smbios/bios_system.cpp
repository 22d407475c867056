// Decoders for BIOS Information (type 0) and System Information (type 1).
#include <cstring>

#include "smbios/smbios_info.h"
#include "smbios/smbios_text.h"

namespace varnet {
namespace {

// "major.minor" of the two bytes at `offset`, in `text` (8 bytes).
std::string_view ReleaseText(const SmbiosStructure &s, std::size_t offset, bool padMinor,
                             char *text) {
  // The view points into `text`, so it is good only until that buffer is reused or goes out of
  // scope.
  return {text, FormatRelease(s.Byte(offset), s.Byte(offset + 1), padMinor, text)};
}

}  // namespace

bool SmbiosInfo::ParseBiosInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  TakeText(s, 0x04, biosVendor);
  TakeText(s, 0x05, biosVersion);
  TakeText(s, 0x08, biosReleaseDate);
  // FF FF says the firmware has no such release: a later structure may.
  char release[8];
  const auto given = [&s](std::size_t at) { return s.Byte(at) != 0xFF || s.Byte(at + 1) != 0xFF; };
  if (Gives(s, 0x14, 0x16, given(0x14)))
    StoreText(ReleaseText(s, 0x14, true, release), biosRelease);
  if (Gives(s, 0x16, 0x18, given(0x16)))
    StoreText(ReleaseText(s, 0x16, false, release), ecFirmwareRelease);
  return true;
}

bool SmbiosInfo::ParseSystemInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  TakeText(s, 0x04, systemManufacturer);
  TakeText(s, 0x05, systemProductName);
  TakeText(s, 0x06, systemVersion);
  TakeText(s, 0x07, systemSerialNumber);
  // A UUID cut short, or all 00 or all FF, says none: a later one may.
  if (Gives(s, 0x08, 0x09, false)) {
    bool set = false, unset = true;
    for (std::size_t i = 0; i < sizeof systemUuid; ++i) {
      systemUuid[i] = s.Byte(0x08 + i);
      set = set || systemUuid[i] != 0x00;
      unset = unset && systemUuid[i] == 0xFF;
    }
    systemUuidWhole = s.formattedLength >= 0x08 + sizeof systemUuid;
    if (systemUuidWhole && set && !unset) Gives(s, 0x08, 0x09);  // settled
  }
  TakeText(s, 0x19, systemSkuNumber);
  TakeText(s, 0x1A, systemFamily);
  return true;
}

}  // namespace varnet

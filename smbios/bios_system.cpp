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

// Fails only for a null structure, and then leaves the fields as they were.
bool SmbiosInfo::ParseBiosInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  StoreText(s.StringAt(0x04), biosVendor);
  StoreText(s.StringAt(0x05), biosVersion);
  StoreText(s.StringAt(0x08), biosReleaseDate);
  // Shorter structures end before the release bytes; both release texts then keep their earlier
  // value.
  if (s.formattedLength > 0x14) {
    // The longest release, "255.255", takes 7 characters and a NUL.
    char release[8];
    StoreText(ReleaseText(s, 0x14, true, release), biosRelease);
    // Reuses the buffer, so the first release has to be stored before this one is formatted.
    StoreText(ReleaseText(s, 0x16, false, release), ecFirmwareRelease);
  }
  return true;
}

bool SmbiosInfo::ParseSystemInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  StoreText(s.StringAt(0x04), systemManufacturer);
  StoreText(s.StringAt(0x05), systemProductName);
  StoreText(s.StringAt(0x06), systemVersion);
  StoreText(s.StringAt(0x07), systemSerialNumber);
  if (s.formattedLength > 0x08) {
    // The bytes are kept in table order; nothing is swapped here.
    for (std::size_t i = 0; i < sizeof systemUuid; ++i) systemUuid[i] = s.Byte(0x08 + i);
    // With a 16-byte UUID the structure must reach 0x18. One of length 0x10 still has its bytes
    // copied, but is marked as not whole.
    systemUuidWhole = s.formattedLength >= 0x08 + sizeof systemUuid;
  }
  // A structure of length 0x19 has its last byte at 0x18, just before the SKU number, and skips
  // both strings.
  if (s.formattedLength > 0x19) {
    StoreText(s.StringAt(0x19), systemSkuNumber);
    StoreText(s.StringAt(0x1A), systemFamily);
  }
  return true;
}

}  // namespace varnet

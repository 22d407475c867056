/*
 * Converts version numbers between two layouts: read from an SMBIOS entry point, written into the
 * 8-byte raw header.
 */
#include "platform/raw_table.h"

#include <cstring>

namespace varnet {

SmbiosVersion ReadEntryPointVersion(const std::uint8_t *entryPoint, std::size_t size) {
  SmbiosVersion version;
  if (entryPoint == nullptr) return version;
  // Byte 9 is the last one read, hence at least 10 bytes. The two anchors cannot be confused, as
  // they differ in their fourth character.
  if (size >= 10 && std::memcmp(entryPoint, "_SM3_", 5) == 0) {
    version.major = entryPoint[7];
    version.minor = entryPoint[8];
    version.dmiRevision = entryPoint[9];
  } else if (size >= 8 && std::memcmp(entryPoint, "_SM_", 4) == 0) {
    version.major = entryPoint[6];
    version.minor = entryPoint[7];
  }
  return version;
}

void WriteRawHeader(const SmbiosVersion &version, std::uint32_t length, std::uint8_t *out) {
  out[0] = 0;
  out[1] = version.major;
  out[2] = version.minor;
  out[3] = version.dmiRevision;
  // Lowest byte first on any host: 0x1234 is stored as 34 12 00 00. The length covers the
  // structures without this header.
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

}  // namespace varnet

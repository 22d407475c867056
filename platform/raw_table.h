// The raw table layout that the firmware-table provider returns, and the
// SMBIOS entry points that other sources give the same version numbers in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnet {

// Calling method, major, minor, DMI revision, 32-bit little-endian length.
constexpr std::uint32_t kRawHeaderSize = 8;

struct SmbiosVersion {
  std::uint8_t major = 0;
  std::uint8_t minor = 0;
  std::uint8_t dmiRevision = 0;
};

// "_SM3_" gives bytes 7, 8, 9; "_SM_" bytes 6 and 7 with revision 0;
// anything else, or too few bytes, gives 0, 0, 0.
SmbiosVersion ReadEntryPointVersion(const std::uint8_t *entryPoint, std::size_t size);

void WriteRawHeader(const SmbiosVersion &version, std::uint32_t length, std::uint8_t *out);

}  // namespace varnet

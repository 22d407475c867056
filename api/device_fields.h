// Every field of the record as GetDeviceField gives it. One formatting, for
// the export and for the host tool, so that the two never disagree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/field_names.h"
#include "identity/computer_identity.h"

namespace varnet {

// The length that WriteDeviceField() answers for field `field` of `info`
// in an export's buffer (VARNET_BUFFER_SIZE bytes).
std::size_t DeviceFieldLength(const SmbiosInfo &info, std::size_t field);

// At least DeviceFieldLength(), found without converting or formatting: a
// text's 3 bytes a unit, at most an export's buffer; the room of any other.
std::size_t DeviceFieldBound(const SmbiosInfo &info, std::size_t field);

// Writes field `field` of `info` as at most `capacity` - 1 bytes and a NUL,
// and returns the length: a text as UTF-8, each UTF-16 unit on its own and
// no pair cut (empty when the firmware gave none, and a release of FF FF,
// "255.255" in the record); a number in decimal; the UUID as FormatUuid()
// gives it, empty when the system structure ended inside it; the source as
// SourceName() names it.
std::size_t WriteDeviceField(const SmbiosInfo &info, std::size_t field, char *out,
                             std::size_t capacity);

// Identity field `field` (kComputerMakerField on) of `identity`, as
// WriteDeviceField() writes a field: the maker and the model as UTF-8, a
// hardware ID as 36 bytes, or empty when one of its parts is missing; the
// hypervisor, the kind and the source as their words. Returns the length.
std::size_t WriteIdentityField(const ComputerIdentity &identity, std::size_t field, char *out,
                               std::size_t capacity);

// The length WriteIdentityField() answers in an export's buffer.
std::size_t IdentityFieldLength(const ComputerIdentity &identity, std::size_t field);

// "table", "id-files", "registry" or "none".
const char *SourceName(TableSource source);

// 8-4-4-4-12 lower-case hex, 36 bytes and no NUL, returning 36; nothing
// (0) when all 16 bytes are 0x00 (none, and none can be set) or all 0xFF
// (none now). From SMBIOS 2.6 on the first three fields are stored
// little-endian and are shown swapped; firmware that wrote 2.31 or 2.33
// meant 2.3, and a table without a version (0) counts as 2.6 or later.
std::size_t FormatUuid(const std::uint8_t (&uuid)[16], std::int32_t major, std::int32_t minor,
                       char *out);

}  // namespace varnet

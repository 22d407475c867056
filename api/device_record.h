// The record as the exports answer from it: every field's text and the
// vendor and model answers, made once, in one allocation sized to them, so that a query
// only copies bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/device_fields.h"

namespace varnet {

constexpr std::size_t kVendorAnswer = kDeviceFieldCount;
constexpr std::size_t kModelAnswer = kDeviceFieldCount + 1;
constexpr std::size_t kDeviceTextCount = kDeviceFieldCount + 2;

// Where a text lies in the bytes after the record, and its length; a NUL
// follows it.
struct DeviceText {
  std::uint16_t offset;
  std::uint16_t length;
};

// `N` texts, their bytes after the record.
template <std::size_t N>
struct TextRecord {
  DeviceText texts[N];

  const char *Text(std::size_t index) const {
    return reinterpret_cast<const char *>(this + 1) + texts[index].offset;
  }
};

// The fields by number, then the two answers.
using DeviceRecord = TextRecord<kDeviceTextCount>;
// The identity fields, from kComputerMakerField on.
using IdentityRecord = TextRecord<kIdentityFieldCount>;

// The record of `info`: in `room` (null, or `roomSize` bytes aligned for
// it) when it fits there, else from std::malloc (std::free it); null when
// memory is short.
DeviceRecord *MakeDeviceRecord(const SmbiosInfo &info, void *room = nullptr,
                               std::size_t roomSize = 0);

// The identity fields of `identity`, in one block from std::malloc, sized
// exactly; null when memory is short.
IdentityRecord *MakeIdentityRecord(const ComputerIdentity &identity);

}  // namespace varnet

// The fields GetDeviceField knows, by number: the record's fields, then
// "source"; and the lookup of a name, cheap enough for every query.
#pragma once

#include <cstddef>

#include "smbios/record_fields.h"

namespace varnet {

constexpr std::size_t kSourceField = kRecordFieldCount;
constexpr std::size_t kDeviceFieldCount = kRecordFieldCount + 1;

const char *DeviceFieldName(std::size_t field);

// The field called exactly `name` (case matters); -1 for none, and for null.
int FindDeviceField(const char *name);

}  // namespace varnet

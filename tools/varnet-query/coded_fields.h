// The record's coded fields as people read them elsewhere: the UUID in its
// usual form, the chassis type by name.
#pragma once

#include <cstdint>
#include <string>

namespace varnet::tool {

// The UUID as GetDeviceField gives it (FormatUuid), or where it gives none,
// why: all 0xFF, the system has no ID now but one can be set ("not
// present"); all zeros, it has none and none can be set ("not settable").
// dmidecode words them the same way.
std::string UuidText(const std::uint8_t (&uuid)[16], std::int32_t major, std::int32_t minor);

struct ChassisType {
  const char *name;  // null for a value outside the enumeration
  bool locked;       // bit 7: the chassis has a lock
};

ChassisType DescribeChassisType(std::uint8_t value);

}  // namespace varnet::tool

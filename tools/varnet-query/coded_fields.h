// The record's coded fields as people read them elsewhere: the chassis type
// by name.
#pragma once

#include <cstdint>

namespace varnet::tool {

struct ChassisType {
  const char *name;  // null for a value outside the enumeration
  bool locked;       // bit 7: the chassis has a lock
};

ChassisType DescribeChassisType(std::uint8_t value);

}  // namespace varnet::tool

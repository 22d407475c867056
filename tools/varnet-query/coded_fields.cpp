/*
 * Splits a chassis type byte into a name, looked up in a fixed table, and a lock flag.
 */
#include "tools/varnet-query/coded_fields.h"

namespace varnet::tool {
namespace {

// Order matters: the entry at index i names type i + 1, so new names go at the end.
constexpr const char *kChassisNames[] = {
    "Other",
    "Unknown",
    "Desktop",
    "Low Profile Desktop",
    "Pizza Box",
    "Mini Tower",
    "Tower",
    "Portable",
    "Laptop",
    "Notebook",
    "Hand Held",
    "Docking Station",
    "All in One",
    "Sub Notebook",
    "Space-saving",
    "Lunch Box",
    "Main Server Chassis",
    "Expansion Chassis",
    "SubChassis",
    "Bus Expansion Chassis",
    "Peripheral Chassis",
    "RAID Chassis",
    "Rack Mount Chassis",
    "Sealed-case PC",
    "Multi-system chassis",
    "Compact PCI",
    "Advanced TCA",
    "Blade",
    "Blade Enclosure",
    "Tablet",
    "Convertible",
    "Detachable",
    "IoT Gateway",
    "Embedded PC",
    "Mini PC",
    "Stick PC",
};
constexpr unsigned kChassisNameCount = sizeof kChassisNames / sizeof kChassisNames[0];

}  // namespace

ChassisType DescribeChassisType(std::uint8_t value) {
  const unsigned type = value & 0x7Fu;
  // 0x8A gives type 10, index 9, "Notebook", locked. Type 0 and those above 36 get a null name,
  // yet keep their lock flag.
  return {type >= 1 && type <= kChassisNameCount ? kChassisNames[type - 1] : nullptr,
          (value & 0x80u) != 0};
}

}  // namespace varnet::tool

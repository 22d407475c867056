#include "tools/varnet-query/coded_fields.h"

#include "api/device_fields.h"

namespace varnet::tool {
namespace {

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

bool AllAre(const std::uint8_t (&uuid)[16], std::uint8_t value) {
  for (std::uint8_t b : uuid) {
    if (b != value) return false;
  }
  return true;
}

}  // namespace

std::string UuidText(const std::uint8_t (&uuid)[16], std::int32_t major, std::int32_t minor) {
  if (AllAre(uuid, 0xFF)) return "not present";
  if (AllAre(uuid, 0x00)) return "not settable";
  char text[36];
  return std::string(text, FormatUuid(uuid, major, minor, text));
}

ChassisType DescribeChassisType(std::uint8_t value) {
  const unsigned type = value & 0x7Fu;
  return {type >= 1 && type <= kChassisNameCount ? kChassisNames[type - 1] : nullptr,
          (value & 0x80u) != 0};
}

}  // namespace varnet::tool

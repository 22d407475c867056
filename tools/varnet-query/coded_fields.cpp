#include "tools/varnet-query/coded_fields.h"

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
  static const std::uint8_t kStored[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static const std::uint8_t kSwapped[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  // A table without its version (a bare stream) is taken as 2.6 or later,
  // as nearly every table made since 2008 is. Firmware that wrote 2.31 or
  // 2.33 meant 2.3, as the kernel and dmidecode read it.
  const bool meant23 = major == 2 && (minor == 31 || minor == 33);
  const bool littleEndian = major == 0 || major > 2 || (major == 2 && minor >= 6 && !meant23);
  const std::uint8_t *order = littleEndian ? kSwapped : kStored;
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    const std::uint8_t b = uuid[order[i]];
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

ChassisType DescribeChassisType(std::uint8_t value) {
  const unsigned type = value & 0x7Fu;
  return {type >= 1 && type <= kChassisNameCount ? kChassisNames[type - 1] : nullptr,
          (value & 0x80u) != 0};
}

}  // namespace varnet::tool

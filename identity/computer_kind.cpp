#include "identity/computer_kind.h"

namespace varnet {

const char *ChassisKind(std::uint8_t chassisType) {
  switch (chassisType) {
    case 0x03:  // desktop
    case 0x04:  // low-profile desktop
    case 0x06:  // mini tower
    case 0x07:  // tower
    case 0x0D:  // all in one
    case 0x23:  // mini PC
    case 0x24:  // stick PC
      return "desktop";
    case 0x08:  // portable
    case 0x09:  // laptop
    case 0x0A:  // notebook
    case 0x0E:  // sub notebook
      return "laptop";
    case 0x0B:  // hand held
      return "handset";
    case 0x11:  // main server chassis
    case 0x1C:  // blade
    case 0x1D:  // blade enclosure
      return "server";
    case 0x1E:
      return "tablet";
    case 0x1F:  // convertible
    case 0x20:  // detachable
      return "convertible";
    case 0x21:  // IoT gateway
    case 0x22:  // embedded PC
      return "embedded";
    default:
      return "";
  }
}

}  // namespace varnet

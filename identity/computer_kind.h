// What kind of computer a chassis type says it is, in hostnamectl's words.
#pragma once

#include <cstdint>

namespace varnet {

// "desktop", "laptop", "handset", "server", "tablet", "convertible" or
// "embedded" for a chassis type (lock bit cleared) that names one; empty for
// any other.
const char *ChassisKind(std::uint8_t chassisType);

}  // namespace varnet

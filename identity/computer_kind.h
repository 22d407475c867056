// What kind of computer a chassis type says it is, in hostnamectl's words.
#pragma once

#include <cstdint>

namespace varnet {

// "desktop", "laptop", "handset", "server", "tablet", "convertible" or
// "embedded" for a chassis type (lock bit cleared) that names one; empty for
// any other.
const char *ChassisKind(std::uint8_t chassisType);

// The kind numbered `number` (1 to 8) in the product lines' order:
// "desktop", "laptop", "convertible", "server", "tablet", "handset",
// "watch", "embedded" (cmake/product_lines.cmake numbers them so).
const char *KindNumbered(unsigned number);

}  // namespace varnet

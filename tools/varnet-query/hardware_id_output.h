// The hardware IDs as fwupdtool hwids lists them, one line each.
#pragma once

#include <cstdio>

#include "identity/hardware_ids.h"

namespace varnet::tool {

// "{guid}   <- Manufacturer + Family + ProductName", or "not available as
// 'ProductSku' unknown" naming the first part missing.
void PrintHardwareIds(const HardwareIdParts &parts, std::FILE *out);

}  // namespace varnet::tool

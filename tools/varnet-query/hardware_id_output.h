// The hardware IDs as fwupdtool hwids lists them, one line each, and as JSON.
#pragma once

#include <cstdio>
#include <string>

#include "identity/hardware_ids.h"

namespace varnet::tool {

// Why ID `id` is not available, in fwupdtool's words: "not available as
// 'ProductSku' unknown" naming the first part missing, or "no GUIDs in data"
// for a name that trims to nothing. Empty when it is available.
std::string HardwareIdNote(const HardwareIdParts &parts, std::size_t id);

// "{guid}   <- Manufacturer + Family + ProductName", or the note.
void PrintHardwareIds(const HardwareIdParts &parts, std::FILE *out);

// One JSON object, with no newline after it: the table's path if `table` is
// not null, where the answers came from if `source` is not null, then
// "hardwareIds", the 15 IDs in order, each with the parts it hashes and the
// first of them that is missing ("" and null when it is available).
void PrintHardwareIdsJson(const HardwareIdParts &parts, const std::string *table,
                          const char *source, std::FILE *out);

}  // namespace varnet::tool

// The kernel's id files for a table, as varnet-query --write-id-files makes
// them, to test the library's reader of those files.
#pragma once

#include <cstdint>

#include "tests/table_builder.h"
#include "tools/varnet-query/kernel_id_files.h"

namespace varnet::testing {

using tool::IdTextFile;
using tool::KernelIdFiles;
using tool::kIdTextFileCount;
using tool::kIdTextFiles;

// How many structures of `type` the table holds.
int StructureCount(const Bytes &raw, std::uint8_t type);

}  // namespace varnet::testing

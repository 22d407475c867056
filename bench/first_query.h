// What a first query costs on Linux against reading its files bare, for the
// raw table and for the kernel's id files.
#pragma once

#include <string>

#include "tests/table_builder.h"

namespace varnet::bench {

// Registers first_query/NAME and bare_read/NAME over a tables folder made
// from `raw` (a raw-layout table); the first call also registers
// id_files_query/sample and bare_id_read/sample.
void RegisterFirstQuery(const std::string &name, const testing::Bytes &raw);

// Removes the folders, once the benchmarks have run.
void RemoveFirstQueryFolders();

}  // namespace varnet::bench

/*
 * Counts a table's structures of one type by walking the whole table with the query tool's walker
 * and comparing types.
 */
#include "tests/kernel_id_files.h"

#include <algorithm>

#include "tools/varnet-query/table_check.h"

namespace varnet::testing {

int StructureCount(const Bytes &raw, std::uint8_t type) {
  const std::vector<SmbiosStructure> all = tool::WalkTable(raw).structures;
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [type](auto &s) { return s.Type() == type; }));
}

}  // namespace varnet::testing

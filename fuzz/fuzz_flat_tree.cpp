// The flattened-tree reader on any bytes: every property it keeps lies
// inside the blob and within the limit.
#include <cstddef>
#include <cstdint>

#include "platform/flat_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  varnet::DeviceTreeRoot root;
  const bool read = varnet::ReadFlatTreeRoot(data, size, root);
  for (const varnet::TreeProperty &p : root.properties) {
    if (!read && (p.bytes != nullptr || p.size != 0)) __builtin_trap();
    if (p.size > varnet::kTreePropertyLimit) __builtin_trap();
    if (p.size != 0 && (p.bytes < data || p.bytes + p.size > data + size)) __builtin_trap();
  }
  return 0;
}

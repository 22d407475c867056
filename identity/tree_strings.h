// The strings of a device-tree property: each ends at a NUL, or at the
// property's end where the firmware left the NUL out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/device_tree.h"

namespace varnet {

struct TreeString {
  const std::uint8_t *bytes = nullptr;
  std::size_t count = 0;
  bool present = false;
};

// String `index` of `p` (0 the first); not present past the last one.
inline TreeString NthTreeString(const TreeProperty &p, std::size_t index) {
  std::size_t at = 0;
  for (; index != 0 && at < p.size; ++at) {
    if (p.bytes[at] == 0) --index;
  }
  if (index != 0 || at >= p.size) return {};
  std::size_t end = at;
  while (end < p.size && p.bytes[end] != 0) ++end;
  return {p.bytes + at, end - at, true};
}

// `text` up to its `index`th comma and from there to the next one, as
// fwupd splits a compatible string ("pine64,rockpro64-v2.1": 0 is
// "pine64"); not present when it holds fewer commas, nor in an empty text,
// which splits into nothing.
inline TreeString CommaPart(const TreeString &text, std::size_t index) {
  if (!text.present || text.count == 0) return {};
  std::size_t at = 0;
  for (; index != 0 && at < text.count; ++at) {
    if (text.bytes[at] == ',') --index;
  }
  if (index != 0) return {};
  std::size_t end = at;
  while (end < text.count && text.bytes[end] != ',') ++end;
  return {text.bytes + at, end - at, true};
}

}  // namespace varnet

/*
 * Cuts a raw table to the structures its header announces, or to those present if fewer, and
 * rewrites the length to match.
 */
#include "tools/varnet-query/write_table_file.h"

#include <algorithm>

#include "platform/little_endian.h"
#include "platform/raw_table.h"

namespace varnet::tool {

std::vector<std::uint8_t> ExactRawTable(const std::vector<std::uint8_t> &raw) {
  if (raw.size() < kRawHeaderSize) return {};
  const std::size_t follow = raw.size() - kRawHeaderSize;
  // Announcing 100 with 60 following gives 60.
  const std::size_t length = std::min<std::size_t>(ReadLe32(raw.data() + 4), follow);
  std::vector<std::uint8_t> exact(raw.data(), raw.data() + kRawHeaderSize + length);
  // Little-endian, as ReadLe32 reads it.
  for (std::size_t i = 0; i < 4; ++i) exact[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return exact;
}

}  // namespace varnet::tool

// What the tool asks of a table beyond the record it decodes to: whether
// it holds a structure at all, and whether a system structure gave the UUID
// (the record's UUID is all zeros either way when none did).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnet::tool {

// Whether a structure stream starts with a whole structure: a formatted area
// of at least 4 bytes and a string set that ends, both inside the stream.
// Text and random bytes almost never do.
bool StartsWithStructure(const std::uint8_t *stream, std::size_t length);

// Over a table in the raw layout, the stream the header announces clamped to
// the bytes held, as the decoder reads it.
bool HoldsAStructure(const std::vector<std::uint8_t> &raw);
bool HoldsSystemUuid(const std::vector<std::uint8_t> &raw);

}  // namespace varnet::tool

// What the tool asks of a table beyond the record it decodes to: the
// structures the decoder's walk reads, whether any is one it takes in, and
// what made the walk stop early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "smbios/table_walk.h"

namespace varnet::tool {

// Whether a structure stream starts with a whole structure: a formatted area
// of at least 4 bytes and a string set that ends, both inside the stream.
// Text and random bytes almost never do.
bool StartsWithStructure(const std::uint8_t *stream, std::size_t length);

// Whether a stream starts as a table does even where its first structure is
// damaged: a structure of a type the decoder takes in whose string set
// starts with a string of printable ASCII. Text and random bytes almost
// never do.
bool StartsLikeATable(const std::uint8_t *stream, std::size_t length);

struct TableWalk {
  std::vector<SmbiosStructure> structures;  // as the decoder reads them, in order
  bool takenIn = false;  // one of them is of a type the decoder takes in: 0, 1, 2, 3 or 11
  std::string damage;    // what stopped the walk before the stream's end; empty for nothing
};

// Over a table in the raw layout, the stream the header announces clamped to
// the bytes held, walked as the decoder walks it.
TableWalk WalkTable(const std::vector<std::uint8_t> &raw);

}  // namespace varnet::tool

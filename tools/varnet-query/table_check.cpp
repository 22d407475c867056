#include "tools/varnet-query/table_check.h"

#include "platform/little_endian.h"
#include "platform/raw_table.h"

namespace varnet::tool {
namespace {

constexpr std::size_t kHeaderSize = 4;

bool IsTakenIn(std::uint8_t type) { return type <= 3 || type == 11; }

std::string Hex(std::size_t value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return "0x" + digits;
}

// "the type 0 structure at offset 0x1a2"
std::string Named(const std::uint8_t *at, std::size_t offset) {
  return "the type " + std::to_string(at[0]) + " structure at offset " + Hex(offset);
}

// Why no structure could be read at `offset`; empty at the stream's end, or
// for fewer bytes than a header there (the walk just ends).
std::string WhyNoStructure(const std::uint8_t *stream, std::size_t length, std::size_t offset) {
  if (offset >= length || length - offset < kHeaderSize) return {};
  const std::size_t formatted = stream[offset + 1];
  const std::string name = Named(stream + offset, offset);
  if (formatted < kHeaderSize)
    return name + " gives a formatted length of " + std::to_string(formatted) +
           ", under 4: the walk stops there";
  return name + " gives a formatted length of " + std::to_string(formatted) +
         " that runs past the table's end, " + std::to_string(length - offset) +
         " bytes on: the walk stops there";
}

}  // namespace

bool StartsWithStructure(const std::uint8_t *stream, std::size_t length) {
  SmbiosStructure first;
  std::size_t next = 0;
  // An unclosed string set puts `next` past the stream's end.
  return ReadStructureAt(stream, length, 0, &first, &next) && next <= length;
}

bool StartsLikeATable(const std::uint8_t *stream, std::size_t length) {
  SmbiosStructure first;
  std::size_t next = 0;
  if (!ReadStructureAt(stream, length, 0, &first, &next) || !IsTakenIn(first.Type())) return false;
  const std::uint8_t *set = first.bytes + first.formattedLength;
  std::size_t i = 0;
  while (i < first.stringSetSize && set[i] >= 0x20 && set[i] < 0x7F) ++i;
  return i > 0 && i < first.stringSetSize && set[i] == 0;
}

TableWalk WalkTable(const std::vector<std::uint8_t> &raw) {
  TableWalk walk;
  if (raw.size() < kRawHeaderSize) return walk;
  const std::uint8_t *stream = raw.data() + kRawHeaderSize;
  const std::size_t held = raw.size() - kRawHeaderSize;
  const std::size_t announced = ReadLe32(raw.data() + 4);
  const std::size_t length = announced < held ? announced : held;
  SmbiosStructure structure;
  std::size_t offset = 0, next = 0;
  // As SmbiosInfo's walk: a structure other than the first that starts on
  // the last byte is not read.
  while (ReadStructureAt(stream, length, offset, &structure, &next)) {
    walk.structures.push_back(structure);
    walk.takenIn = walk.takenIn || IsTakenIn(structure.Type());
    if (next > length)
      walk.damage = "the string set of " + Named(structure.bytes, offset) +
                    " runs to the table's end unterminated";
    offset = next;
    if (offset >= length - 1) return walk;
  }
  walk.damage = WhyNoStructure(stream, length, offset);
  return walk;
}

}  // namespace varnet::tool

#include "tools/varnet-query/table_check.h"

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

bool StartsLikeATable(const std::uint8_t *stream, std::size_t length) {
  SmbiosStructure first;
  std::size_t next = 0;
  if (!ReadStructureAt(stream, length, 0, &first, &next)) return false;
  // Firmware strings are text; random bytes almost never run long without
  // a control character.
  const std::uint8_t *set = first.bytes + first.formattedLength;
  bool endedString = false;
  for (std::size_t i = 0; i < first.stringSetSize; ++i) {
    if (set[i] != 0 && (set[i] < 0x20 || set[i] == 0x7F)) return false;
    endedString = endedString || (set[i] == 0 && i > 0);
  }
  // A set cut short must hold one whole string at least.
  return next <= length || endedString;
}

TableWalk WalkTable(const std::vector<std::uint8_t> &raw) {
  TableWalk walk;
  if (raw.size() < kRawHeaderSize) return walk;
  const std::uint8_t *stream = raw.data() + kRawHeaderSize;
  const std::size_t length = RawStreamLength(raw.data(), raw.size());
  // The decoder's own walk, so that the two stop at the same place.
  const std::size_t stopped = ForEachStructure(stream, length, [&walk](const SmbiosStructure &s) {
    walk.structures.push_back(s);
    walk.takenIn = walk.takenIn || IsTakenIn(s.Type());
  });
  if (stopped <= length) {
    walk.damage = WhyNoStructure(stream, length, stopped);
  } else {
    const std::uint8_t *last = walk.structures.back().bytes;
    walk.damage = "the string set of " + Named(last, static_cast<std::size_t>(last - stream)) +
                  " runs to the table's end unterminated";
  }
  return walk;
}

}  // namespace varnet::tool

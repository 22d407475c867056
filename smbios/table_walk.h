// Finds SMBIOS structures in a stream. Each structure's end is known before
// anything is decoded, and every read through SmbiosStructure is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnet {

struct SmbiosStructure {
  const std::uint8_t *bytes = nullptr;  // the type byte
  std::size_t formattedLength = 0;      // at least 4, all inside the stream
  std::size_t stringSetSize = 0;        // up to the set's terminator or the stream's end

  std::uint8_t Type() const { return bytes[0]; }
  // A byte of the formatted area; offsets past it read as 0.
  std::uint8_t Byte(std::size_t offset) const {
    return offset < formattedLength ? bytes[offset] : 0;
  }
  // The string that the byte at `offset` numbers; empty for none.
  std::string_view StringAt(std::size_t offset) const;
};

// Reads the structure that starts at `offset` of a `length`-byte stream.
// False when none fits there: its header or formatted area would pass the
// stream's end, or its formatted length is below 4. Otherwise `next` is where
// the following structure would start (it may be at or past the end).
bool ReadStructureAt(const std::uint8_t *stream, std::size_t length, std::size_t offset,
                     SmbiosStructure *structure, std::size_t *next);

// The bytes of structures in a raw table (8-byte header, then the stream):
// what the header announces, or what the table holds when that is less.
std::size_t RawStreamLength(const std::uint8_t *rawTable, std::size_t size);

// Gives `visit` each structure of the stream in order, up to the first that
// cannot be read. A structure other than the first that starts on the last
// byte is not read. Returns where the walk stopped: where no structure could
// be read, or where one after the last would start (past the stream's end
// when the last string set ran to it unterminated).
template <class Visit>
std::size_t ForEachStructure(const std::uint8_t *stream, std::size_t length, Visit visit) {
  SmbiosStructure structure;
  std::size_t offset = 0;
  while (ReadStructureAt(stream, length, offset, &structure, &offset)) {
    visit(structure);
    if (offset >= length - 1) break;
  }
  return offset;
}

}  // namespace varnet

#include "tools/varnet-query/table_check.h"

#include "platform/little_endian.h"
#include "platform/raw_table.h"
#include "smbios/table_walk.h"

namespace varnet::tool {
namespace {

constexpr std::size_t kSystemUuidEnd = 0x18;  // the UUID is bytes 08h to 17h

struct Stream {
  const std::uint8_t *bytes = nullptr;
  std::size_t length = 0;
};

Stream Announced(const std::vector<std::uint8_t> &raw) {
  if (raw.size() < kRawHeaderSize) return {};
  const std::size_t held = raw.size() - kRawHeaderSize;
  const std::size_t announced = ReadLe32(raw.data() + 4);
  return {raw.data() + kRawHeaderSize, announced < held ? announced : held};
}

}  // namespace

bool StartsWithStructure(const std::uint8_t *stream, std::size_t length) {
  SmbiosStructure first;
  std::size_t next = 0;
  // An unclosed string set puts `next` past the stream's end.
  return ReadStructureAt(stream, length, 0, &first, &next) && next <= length;
}

bool HoldsAStructure(const std::vector<std::uint8_t> &raw) {
  const Stream stream = Announced(raw);
  return StartsWithStructure(stream.bytes, stream.length);
}

bool HoldsSystemUuid(const std::vector<std::uint8_t> &raw) {
  const Stream stream = Announced(raw);
  // The decoder copies the UUID's bytes from every system structure longer
  // than 8 bytes (zeros past its end), so the last such one gave them. The
  // walk stops where the decoder's does.
  std::size_t lengthOfGiver = 0;
  SmbiosStructure structure;
  std::size_t offset = 0;
  while (ReadStructureAt(stream.bytes, stream.length, offset, &structure, &offset)) {
    if (structure.Type() == 1 && structure.formattedLength > 0x08)
      lengthOfGiver = structure.formattedLength;
    if (offset >= stream.length - 1) break;
  }
  return lengthOfGiver >= kSystemUuidEnd;
}

}  // namespace varnet::tool

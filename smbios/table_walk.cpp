/*
 * Measures structures before they are decoded. A structure is a header, a formatted area whose
 * length the header gives, and a string set closed by two NULs, so finding where the next one
 * starts means scanning for that pair. Lengths that pass the stream's end are cut to it or
 * refused.
 */
#include "smbios/table_walk.h"

#include "platform/find_nul.h"
#include "platform/little_endian.h"
#include "platform/raw_table.h"
#include "smbios/smbios_text.h"

namespace varnet {
namespace {

constexpr std::size_t kHeaderSize = 4;

// Offset of the first NUL of the set's closing double NUL; the stream's last
// byte when the set is not closed.
std::size_t FindStringSetEnd(const std::uint8_t *stream, std::size_t length, std::size_t from) {
  const std::size_t last = length - 1;
  // No pair fits in one byte or none. When the formatted area runs to the stream's end, from
  // equals length and the set comes out empty.
  if (from >= last) return from;
  const std::uint8_t *pair = FindNulPair(stream + from, stream + length);
  return pair == stream + length ? last : static_cast<std::size_t>(pair - stream);
}

}  // namespace

std::string_view SmbiosStructure::StringAt(std::size_t offset) const {
  const char *set = reinterpret_cast<const char *>(bytes + formattedLength);
  return GetSmbiosString(set, stringSetSize, Byte(offset));
}

bool ReadStructureAt(const std::uint8_t *stream, std::size_t length, std::size_t offset,
                     SmbiosStructure *structure, std::size_t *next) {
  if (offset >= length || length - offset < kHeaderSize) return false;
  const std::size_t formatted = stream[offset + 1];
  if (formatted < kHeaderSize || formatted > length - offset) return false;
  const std::size_t setStart = offset + formatted;
  const std::size_t setEnd = FindStringSetEnd(stream, length, setStart);
  structure->bytes = stream + offset;
  structure->formattedLength = formatted;
  // With a set at 10 holding A and two NULs, the pair is at 11, so the size is 3 and the next
  // structure starts at 13.
  structure->stringSetSize = (setEnd + 2 < length ? setEnd + 2 : length) - setStart;
  *next = setEnd + 2;
  return true;
}

std::size_t RawStreamLength(const std::uint8_t *rawTable, std::size_t size) {
  if (rawTable == nullptr || size < kRawHeaderSize) return 0;
  const std::size_t announced = ReadLe32(rawTable + 4);
  const std::size_t held = size - kRawHeaderSize;
  return announced < held ? announced : held;
}

}  // namespace varnet

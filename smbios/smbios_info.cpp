#include "smbios/smbios_info.h"

#include <cstdlib>

#include "platform/platform.h"
#include "platform/raw_table.h"
#include "smbios/smbios_text.h"

namespace varnet {

SmbiosInfo::SmbiosInfo() {
  std::uint8_t room[kTableRoomSize];  // a small table is decoded where it was read
  const FirmwareTable table = FetchFirmwareTable(room);
  source = table.source;
  // Taken before decoding, because StoreText may clear it for a text that found no memory, and
  // before the return, so that an empty record still tells whether asking again may help.
  settled = table.settled;
  if (table.raw == nullptr) return;
  DecodeRawTable(table.raw, table.size);
  FreeFirmwareTable(table, room);
}

SmbiosInfo::SmbiosInfo(const std::uint8_t *rawTable, std::size_t size) {
  if (rawTable != nullptr) DecodeRawTable(rawTable, size);
}

SmbiosInfo::~SmbiosInfo() = default;

void SmbiosInfo::StoreText(std::string_view text, WideText &field) {
  if (!AssignAnsiText(text, field)) settled = false;
}

bool SmbiosInfo::Gives(const SmbiosStructure &s, unsigned bit, std::size_t end, bool settles) {
  std::uint32_t &fields = settledFields[s.Type() == 11 ? 4 : s.Type() & 3];
  const std::uint32_t mask = std::uint32_t{1} << bit;
  if (s.formattedLength < end || (fields & mask) != 0) return false;
  if (settles) fields |= mask;
  return true;
}

void SmbiosInfo::TakeText(const SmbiosStructure &s, std::size_t offset, WideText &field) {
  if (Gives(s, static_cast<unsigned>(offset), offset + 1)) StoreText(s.StringAt(offset), field);
}

void SmbiosInfo::DecodeRawTable(const std::uint8_t *rawTable, std::size_t size) {
  if (size < kRawHeaderSize) return;
  smbiosMajorVersion = rawTable[1];
  smbiosMinorVersion = rawTable[2];
  dmiRevision = rawTable[3];
  ForEachStructure(rawTable + kRawHeaderSize, RawStreamLength(rawTable, size),
                   [this](const SmbiosStructure &structure) { Dispatch(structure); });
}

void SmbiosInfo::Dispatch(const SmbiosStructure &structure) {
  switch (structure.Type()) {
    case 0:
      ParseBiosInfo(&structure);
      break;
    case 1:
      ParseSystemInfo(&structure);
      break;
    case 2:
      ParseBaseboardInfo(&structure);
      break;
    case 3:
      ParseChassisInfo(&structure);
      break;
    case 11:
      ParseOemStrings(&structure);
      break;
    default:
      break;  // includes 127: only the stream's end stops the walk
  }
}

}  // namespace varnet

#include "smbios/smbios_info.h"

#include <cstdlib>

#include "platform/little_endian.h"
#include "platform/platform.h"
#include "platform/raw_table.h"
#include "smbios/smbios_text.h"

namespace varnet {

SmbiosInfo::SmbiosInfo() {
  std::uint8_t room[kTableRoomSize];  // a small table is decoded where it was read
  const FirmwareTable table = FetchFirmwareTable(room);
  source = table.source;
  settled = table.settled;
  if (table.raw == nullptr) return;
  DecodeRawTable(table.raw, table.size);
  FreeFirmwareTable(table, room);
}

SmbiosInfo::SmbiosInfo(const std::uint8_t *rawTable, std::size_t size) {
  if (rawTable != nullptr) DecodeRawTable(rawTable, size);
}

void SmbiosInfo::StoreText(std::string_view text, WideText &field) {
  if (!AssignAnsiText(text, field)) settled = false;
}

void SmbiosInfo::DecodeRawTable(const std::uint8_t *rawTable, std::size_t size) {
  if (size < kRawHeaderSize) return;
  smbiosMajorVersion = rawTable[1];
  smbiosMinorVersion = rawTable[2];
  dmiRevision = rawTable[3];
  const std::size_t announced = ReadLe32(rawTable + 4);
  const std::size_t held = size - kRawHeaderSize;
  WalkStructures(rawTable + kRawHeaderSize, announced < held ? announced : held);
}

void SmbiosInfo::WalkStructures(const std::uint8_t *stream, std::size_t length) {
  SmbiosStructure structure;
  std::size_t offset = 0;
  // A structure other than the first that starts on the last byte is not read.
  while (ReadStructureAt(stream, length, offset, &structure, &offset)) {
    Dispatch(structure);
    if (offset >= length - 1) break;
  }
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

/*
 * Builds the raw SMBIOS table from two sysfs files: the structures come from DMI and the version
 * numbers in the header from the entry point. ReadSysfsTable() has the stream read in behind a gap
 * of header size, then fills that gap in place, so the structures are not moved. Without a
 * caller's room it goes through ReadOntoTheHeap(), which calls it again with a room on its own
 * stack. Failures leave through Failed(), which sorts passing errors from settled ones.
 */
#include "platform/linux/sysfs_tables.h"

#include <errno.h>

#include <cstdlib>
#include <cstring>

#include "platform/linux/read_file.h"

namespace varnet {
namespace {

// Keeps stream plus header within 32 bits: the length field is 32 bits wide, and the sum in
// ReadSysfsTable() cannot wrap even where size_t is that narrow.
constexpr std::size_t kLargestStream = 0xFFFFFFFFu - kRawHeaderSize;
static_assert(kTableRoomSize == kRawHeaderSize + kSmallestPage + 1, "the room holds a page");

FirmwareTable Failed(int error) {
  FirmwareTable table;
  table.tableError = error;
  table.settled = !IsPassingError(error);
  return table;
}

// A table read into a room of this function's, moved onto the heap.
FirmwareTable ReadOntoTheHeap(const char *folder) {
  // Never null, so the nested ReadSysfsTable() call takes its reading path and does not come back
  // here.
  std::uint8_t room[kTableRoomSize];
  FirmwareTable table = ReadSysfsTable(folder, room);
  // Either a failure (raw is null) or a table that outgrew the room and already has its own heap
  // block.
  if (table.raw != room) return table;
  table.raw = static_cast<std::uint8_t *>(std::malloc(table.size));
  if (table.raw == nullptr) return Failed(ENOMEM);
  std::memcpy(table.raw, room, table.size);
  return table;
}

}  // namespace

int ReadSysfsVersion(const char *folder, SmbiosVersion *version) {
  std::uint8_t entryPoint[32];
  const long size = ReadSmallFile(folder, "smbios_entry_point", entryPoint, sizeof entryPoint);
  // The negative size carries the errno. `*version` is not written here, so its zeros are those of
  // the caller's fresh SmbiosVersion.
  if (size < 0) return static_cast<int>(-size);
  *version = ReadEntryPointVersion(entryPoint, static_cast<std::size_t>(size));
  return 0;
}

FirmwareTable ReadSysfsTable(const char *folder, std::uint8_t *room) {
  if (folder == nullptr) return Failed(EINVAL);
  if (room == nullptr) return ReadOntoTheHeap(folder);
  const FileRead dmi = ReadWholeFile(folder, "DMI", kRawHeaderSize, kLargestStream, room);
  if (dmi.error != 0) return Failed(dmi.error);
  SmbiosVersion version;
  // An empty DMI file counts as ENODATA, and the entry point is then not read at all.
  const int versionError = dmi.size == 0 ? ENODATA : ReadSysfsVersion(folder, &version);
  // Only a passing version error discards a table that was read; after a lasting one, such as a
  // missing entry point, the table is kept with version 0.0.
  if (dmi.size == 0 || IsPassingError(versionError)) {
    if (dmi.bytes != room) std::free(dmi.bytes);
    return Failed(versionError);
  }
  WriteRawHeader(version, static_cast<std::uint32_t>(dmi.size), dmi.bytes);
  FirmwareTable table;
  table.raw = dmi.bytes;
  // dmi.size leaves out the header: 3000 bytes of structures make a table of 3008.
  table.size = dmi.size + kRawHeaderSize;
  table.source = TableSource::kFirmware;
  return table;
}

}  // namespace varnet

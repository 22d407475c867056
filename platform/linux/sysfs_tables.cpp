#include "platform/linux/sysfs_tables.h"

#include <errno.h>

#include <cstdlib>

#include "platform/linux/read_file.h"

namespace varnet {
namespace {

constexpr std::size_t kLargestStream = 0xFFFFFFFFu - kRawHeaderSize;

FirmwareTable Failed(int error) {
  FirmwareTable table;
  table.tableError = error;
  table.settled = !IsPassingError(error);
  return table;
}

}  // namespace

int ReadSysfsVersion(const char *folder, SmbiosVersion *version) {
  std::uint8_t entryPoint[32];
  const long size = ReadSmallFile(folder, "smbios_entry_point", entryPoint, sizeof entryPoint);
  if (size < 0) return errno;
  *version = ReadEntryPointVersion(entryPoint, static_cast<std::size_t>(size));
  return 0;
}

FirmwareTable ReadSysfsTable(const char *folder) {
  if (folder == nullptr) return Failed(EINVAL);
  const FileRead dmi = ReadWholeFile(folder, "DMI", kRawHeaderSize, kLargestStream);
  if (dmi.error != 0) return Failed(dmi.error);
  SmbiosVersion version;
  const int versionError = dmi.size == 0 ? ENODATA : ReadSysfsVersion(folder, &version);
  if (dmi.size == 0 || IsPassingError(versionError)) {
    std::free(dmi.bytes);
    return Failed(versionError);
  }
  WriteRawHeader(version, static_cast<std::uint32_t>(dmi.size), dmi.bytes);
  FirmwareTable table;
  table.raw = dmi.bytes;
  table.size = dmi.size + kRawHeaderSize;
  table.source = TableSource::kFirmware;
  return table;
}

}  // namespace varnet

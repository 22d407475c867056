#include "platform/linux/table_sources.h"

#include "platform/linux/dmi_id.h"
#include "platform/linux/read_file.h"
#include "platform/linux/sysfs_tables.h"

namespace varnet {

FirmwareTable FetchFromFolders(const char *tablesFolder, const char *idFolder, std::uint8_t *room) {
  FirmwareTable table = ReadSysfsTable(tablesFolder, room);
  if (table.raw != nullptr || !table.settled) return table;
  SmbiosVersion version;
  const int versionError = ReadSysfsVersion(tablesFolder, &version);
  // The version orders the UUID: a read of it that may pass is tried again.
  if (IsPassingError(versionError)) {
    table.settled = false;
    return table;
  }
  FirmwareTable ids = ReadDmiIdTable(idFolder, version, versionError == 0);
  ids.tableError = table.tableError;
  return ids;
}

}  // namespace varnet

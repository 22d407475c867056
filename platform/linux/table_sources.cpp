#include "platform/linux/table_sources.h"

#include "platform/linux/dmi_id.h"
#include "platform/linux/sysfs_tables.h"

namespace varnet {

FirmwareTable FetchFromFolders(const char *tablesFolder, const char *idFolder, std::uint8_t *room) {
  FirmwareTable table = ReadSysfsTable(tablesFolder, room);
  if (table.raw != nullptr || !table.settled) return table;
  SmbiosVersion version;
  const bool versionKnown = ReadSysfsVersion(tablesFolder, &version) == 0;
  FirmwareTable ids = ReadDmiIdTable(idFolder, version, versionKnown);
  ids.tableError = table.tableError;
  return ids;
}

}  // namespace varnet

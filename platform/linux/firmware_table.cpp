#include "platform/linux/dmi_id.h"
#include "platform/linux/sysfs_tables.h"
#include "platform/linux/table_sources.h"

namespace varnet {

FirmwareTable FetchFirmwareTable() { return FetchFromFolders(kSysfsTablesFolder, kDmiIdFolder); }

}  // namespace varnet

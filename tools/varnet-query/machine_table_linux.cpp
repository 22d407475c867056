#include <cerrno>

#include "platform/linux/sysfs_tables.h"
#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/os_reason.h"

namespace varnet::tool {

std::string WhyTableUnread(int tableError) {
  if (tableError == 0) return {};
  std::string why = std::string(kSysfsTablesFolder) + "/DMI: " + ErrnoReason(tableError);
  if (tableError == EACCES || tableError == EPERM)
    why += ": run as root, or rely on the kernel's id files";
  return why;
}

}  // namespace varnet::tool

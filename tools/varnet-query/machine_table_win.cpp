#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/os_reason.h"

namespace varnet::tool {

std::string WhyTableUnread(int tableError) {
  if (tableError == 0) return {};
  return "the firmware's SMBIOS table: " +
         SystemErrorReason(static_cast<unsigned long>(tableError));
}

}  // namespace varnet::tool

#include "api/device_fields.h"
#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/os_reason.h"

namespace varnet::tool {

std::string WhyNoTable() { return "the firmware's table could not be read"; }

std::string WhyTableUnread(int tableError) {
  if (tableError == 0) return {};
  return "the firmware's SMBIOS table: " +
         SystemErrorReason(static_cast<unsigned long>(tableError));
}

// The registry's copy is the firmware's table too.
std::string WhyFieldUnanswered(std::size_t field, const std::string &source) {
  if (field == kSourceField || source != SourceName(TableSource::kNone)) return {};
  return std::string(DeviceFieldName(field)) + ": no answer: " + WhyNoTable();
}

}  // namespace varnet::tool

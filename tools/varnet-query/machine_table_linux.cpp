#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "api/device_fields.h"
#include "platform/linux/dmi_id.h"
#include "platform/linux/sysfs_tables.h"
#include "smbios/record_fields.h"
#include "tools/varnet-query/kernel_id_files.h"
#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/os_reason.h"

namespace varnet::tool {
namespace {

// The file a field is read from when the answers come from the id files:
// its id file, or for the version the entry point, which is root-only too.
std::string SourceFileOf(std::size_t field) {
  if (field < kRecordFieldCount && kRecordFields[field].kind == RecordField::Kind::kNumber)
    return std::string(kSysfsTablesFolder) + "/smbios_entry_point";
  const char *name = IdFileOf(field);
  return name != nullptr ? std::string(kDmiIdFolder) + "/" + name : std::string();
}

// Why `path` cannot be read; empty when it can.
std::string WhyUnreadable(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return path + ": " + ErrnoReason(errno);
  close(fd);
  return {};
}

}  // namespace

std::string WhyNoTable() {
  return "neither the firmware's table nor the kernel's id files could be read";
}

std::string WhyTableUnread(int tableError) {
  if (tableError == 0) return {};
  std::string why = std::string(kSysfsTablesFolder) + "/DMI: " + ErrnoReason(tableError);
  if (tableError == EACCES || tableError == EPERM)
    why += ": run as root, or rely on the kernel's id files";
  return why;
}

std::string WhyFieldUnanswered(std::size_t field, const std::string &source) {
  const std::string name = DeviceFieldName(field);
  if (field == kSourceField || field == kIdentitySourceField ||
      source == SourceName(TableSource::kFirmware))
    return {};
  // The identity fields come from the id files or the device tree, which
  // every user may read.
  if (field >= kDeviceFieldCount && (source == SourceName(TableSource::kIdFiles) ||
                                     source == IdentitySourceName(IdentitySource::kDeviceTree)))
    return {};
  if (source != SourceName(TableSource::kIdFiles)) return name + ": no answer: " + WhyNoTable();
  const std::string path = SourceFileOf(field);
  if (path.empty()) return name + ": no answer: the kernel's id files do not hold it";
  const std::string why = WhyUnreadable(path);
  return why.empty() ? why : name + ": no answer: " + why;
}

}  // namespace varnet::tool

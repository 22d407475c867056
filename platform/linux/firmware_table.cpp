#include "platform/linux/sysfs_tables.h"
#include "platform/platform.h"

namespace varnet {
namespace {

std::uint32_t ReadSystemTable(std::uint32_t provider, std::uint32_t id, void *buffer,
                              std::uint32_t size) {
  if (provider != kRsmbProvider || id != 0) return 0;
  return ReadSysfsTable(kSysfsTablesFolder, buffer, size);
}

}  // namespace

FirmwareTableFunction ResolveFirmwareTableFunction() { return &ReadSystemTable; }

}  // namespace varnet

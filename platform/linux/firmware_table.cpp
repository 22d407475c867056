#include <pthread.h>

#include "platform/linux/device_tree.h"
#include "platform/linux/dmi_id.h"
#include "platform/linux/file_calls.h"
#include "platform/linux/sysfs_tables.h"
#include "platform/linux/table_sources.h"

namespace varnet {

#if VARNET_DIRECT_FILE_CALLS

// The file calls are system calls made directly, none a cancellation point.
FirmwareTable FetchFirmwareTable(std::uint8_t *room) {
  return FetchFromFolders(kSysfsTablesFolder, kDmiIdFolder, room);
}

DeviceTreeRoot FetchDeviceTree(std::uint8_t *storage) {
  return ReadDeviceTreeRoot(kDeviceTreeFolder, storage);
}

#else

// The C library's open, read and close are cancellation points: a host
// thread cancelled in one would leave the descriptor open and the buffer
// allocated. The cancellation waits for the host's own next cancellation
// point instead.
FirmwareTable FetchFirmwareTable(std::uint8_t *room) {
  int cancelState = PTHREAD_CANCEL_ENABLE;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
  FirmwareTable table = FetchFromFolders(kSysfsTablesFolder, kDmiIdFolder, room);
  int ignored;
  pthread_setcancelstate(cancelState, &ignored);
  return table;
}

DeviceTreeRoot FetchDeviceTree(std::uint8_t *storage) {
  int cancelState = PTHREAD_CANCEL_ENABLE;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
  const DeviceTreeRoot root = ReadDeviceTreeRoot(kDeviceTreeFolder, storage);
  int ignored;
  pthread_setcancelstate(cancelState, &ignored);
  return root;
}

#endif

}  // namespace varnet

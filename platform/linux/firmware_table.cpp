#include <pthread.h>

#include "platform/linux/dmi_id.h"
#include "platform/linux/sysfs_tables.h"
#include "platform/linux/table_sources.h"

namespace varnet {

// open, read and close are cancellation points: a host thread cancelled in
// one would leave the descriptor open and the buffer allocated. The
// cancellation waits for the host's own next cancellation point instead.
FirmwareTable FetchFirmwareTable() {
  int cancelState = PTHREAD_CANCEL_ENABLE;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
  FirmwareTable table = FetchFromFolders(kSysfsTablesFolder, kDmiIdFolder);
  int ignored;
  pthread_setcancelstate(cancelState, &ignored);
  return table;
}

}  // namespace varnet

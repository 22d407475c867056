// The order in which Linux sources are asked for the table.
#pragma once

#include "platform/platform.h"

namespace varnet {

// The raw table of `tablesFolder`; where there is none (missing, unreadable
// by this user, empty), the kernel's id files of `idFolder`. A failure that
// may pass is answered as such, without falling back. The raw table is read
// into `room` as ReadSysfsTable() says.
FirmwareTable FetchFromFolders(const char *tablesFolder, const char *idFolder,
                               std::uint8_t *room = nullptr);

}  // namespace varnet

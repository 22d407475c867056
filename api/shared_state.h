// The one record of the process, created on the first query.
#pragma once

#include "smbios/smbios_info.h"

namespace varnet {

// The record, created now if there is none yet; null if memory is short (a
// later call tries again). Racing first calls create exactly one.
SmbiosInfo *AcquireSharedSmbiosInfo();

// Destroys the record; runs at unload, and lets tests start afresh.
void ReleaseSharedSmbiosInfo();

}  // namespace varnet

// The one record of the process, made by the first query that finds a
// settled table.
#pragma once

#include "api/device_record.h"

namespace varnet {

// The published record, made now if there is none yet. Null when memory is
// short or the table could not be read for a reason that may pass: this call
// then answers the defaults, and a later one tries again. Never waits for
// another thread: racing first calls may each read the firmware, and exactly
// one record is published.
const DeviceRecord *AcquireDeviceRecord();

// Destroys the published record. Only for a real unload (no query may be
// running) and for tests.
void ReleaseDeviceRecord();

}  // namespace varnet

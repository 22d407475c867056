// The one record of the process, made by the first query that finds a
// settled table.
#pragma once

#include <atomic>

#include "api/device_record.h"

namespace varnet {

// Interlocked operations only: Windows XP has them, and no thread ever waits.
// Here so that a query after the first costs one load, not a call.
inline std::atomic<DeviceRecord *> sharedSmbiosInfo{nullptr};

// Makes the record and publishes it, unless another thread did first; the
// published one, or null as AcquireDeviceRecord() says.
const DeviceRecord *PublishDeviceRecord();

// The published record, made now if there is none yet. Null when memory is
// short or the table could not be read for a reason that may pass: this call
// then answers the defaults, and a later one tries again. Never waits for
// another thread: racing first calls may each read the firmware, and exactly
// one record is published.
inline const DeviceRecord *AcquireDeviceRecord() {
  const DeviceRecord *published = sharedSmbiosInfo.load(std::memory_order_acquire);
  return published != nullptr ? published : PublishDeviceRecord();
}

// Destroys the published record. Only for a real unload (no query may be
// running) and for tests.
void ReleaseDeviceRecord();

}  // namespace varnet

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

// The identity fields, made apart from the record, on the first query that
// asks for one, so that no other query pays for them; published as the
// record is, under the same rules.
inline std::atomic<IdentityRecord *> sharedIdentity{nullptr};

const IdentityRecord *PublishIdentityRecord();

inline const IdentityRecord *AcquireIdentityRecord() {
  const IdentityRecord *published = sharedIdentity.load(std::memory_order_acquire);
  return published != nullptr ? published : PublishIdentityRecord();
}

// Destroys the published record and identity fields. Only for a real unload
// (no query may be running) and for tests.
void ReleaseDeviceRecord();

}  // namespace varnet

// The one record of the process and its two answers, made by the first query
// that finds a settled table.
#pragma once

#include "api/varnet.h"
#include "smbios/smbios_info.h"

namespace varnet {

// An answer as the exports write it: UTF-8, then a NUL.
struct DeviceAnswer {
  int length = 0;
  char text[VARNET_BUFFER_SIZE] = {};
};

// Made whole before it is published, and read-only after.
struct DeviceRecord {
  SmbiosInfo info;
  DeviceAnswer vendor;
  DeviceAnswer model;
};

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

// Where the raw table is root-only, or absent (containers), the kernel still
// publishes its decoded copy of the same structures as world-readable text
// files in /sys/class/dmi/id.
#pragma once

#include "platform/platform.h"
#include "platform/raw_table.h"

namespace varnet {

constexpr const char *kDmiIdFolder = "/sys/class/dmi/id";

// The files of `folder` as a raw table (types 0, 1, 2, 3 and an end
// structure) that decodes to what they say. `version` goes into the header
// when `versionKnown`; the UUID's byte order assumes 2.6 or later when not.
// A file that cannot be read leaves its field empty; no table (settled) when
// the folder holds none that can. A failure that may pass gives no table,
// not settled.
FirmwareTable ReadDmiIdTable(const char *folder, const SmbiosVersion &version, bool versionKnown);

}  // namespace varnet

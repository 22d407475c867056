// The root node's properties as the kernel shows them, one file each, under
// /sys/firmware/devicetree/base (readable by any user), two of its
// children's, and whether a child's folder is named "...fw-cfg...".
#pragma once

#include <cstdint>

#include "platform/device_tree.h"

namespace varnet {

constexpr const char *kDeviceTreeFolder = "/sys/firmware/devicetree/base";

// The properties of `folder` into `storage` (kTreeStorageSize bytes), to
// which the answer points. A file that cannot be read (missing, a folder,
// more than kTreePropertyLimit bytes) leaves its property missing; an empty
// one is present. The rest, and the folder's listing, are read only where
// one of the root's first five properties is there. A
// failure that may pass leaves the answer not settled.
DeviceTreeRoot ReadDeviceTreeRoot(const char *folder, std::uint8_t *storage);

}  // namespace varnet

// The root node's properties of a flattened device tree (a .dtb, as
// /sys/firmware/fdt holds it), for the tool and the tests: portable, every
// offset and length checked against the blob.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/device_tree.h"

namespace varnet {

// Whether `blob` begins as a flattened tree does (d00dfeed, big-endian).
bool IsFlatTree(const std::uint8_t *blob, std::size_t size);

// The root's properties, pointing into `blob`. False for a blob that is not
// a well-formed tree as far as its root's properties reach; `root` is then
// left empty.
bool ReadFlatTreeRoot(const std::uint8_t *blob, std::size_t size, DeviceTreeRoot &root);

}  // namespace varnet

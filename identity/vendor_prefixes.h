// The names that the device-tree vendor-prefix registry gives the prefixes
// of boards' compatible texts ("raspberrypi" as "Raspberry Pi Foundation"),
// from identity/vendor-prefixes.tsv.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnet {

// The registry's name for the prefix `bytes`, matched exactly, as UTF-8
// ending in a NUL; null for a prefix it does not list.
const char *VendorPrefixName(const std::uint8_t *bytes, std::size_t count);

// The registry's `index`th name (0 the first), as UTF-8 ending in a NUL;
// null past the last.
const char *NthVendorName(std::size_t index);

}  // namespace varnet

// The names that the device-tree vendor-prefix registry gives the prefixes
// of boards' compatible texts ("raspberrypi" as "Raspberry Pi Foundation"),
// from identity/vendor-prefixes.tsv.
#pragma once

#include <cstddef>
#include <cstdint>

#include "identity/text_range.h"

namespace varnet {

// The registry's name for the UTF-8 prefix `bytes`, matched exactly; empty
// for a prefix it does not list.
TextRange VendorPrefixName(const std::uint8_t *bytes, std::size_t count);

}  // namespace varnet

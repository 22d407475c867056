// A table that a host holds as bytes, decoded once into one block: every
// field as GetDeviceField would answer it on the machine the table
// describes, made as the machine's record and identity fields are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/device_record.h"

// The block: these two pointers, then the record and the identity fields
// that they point to. Never written after it is made, so that any number of
// threads may read it at once.
struct VarnetTable {
  const varnet::DeviceRecord *record;
  const varnet::IdentityRecord *identity;
};

namespace varnet {

enum class TableOpening { kOpened, kUnknownFormat, kNoMemory };

// Decodes `size` bytes at `bytes` (null for none): a flattened device tree
// where the platform has them, else a table in the raw layout whose header's
// length fits in `size`. `*table`, on kOpened, is one block from
// std::malloc (std::free it), else null. The bytes are not kept.
TableOpening MakeDeviceTable(const std::uint8_t *bytes, std::size_t size, VarnetTable **table);

}  // namespace varnet

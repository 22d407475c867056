// The record's fields by name, in declaration order, for programs that show
// or compare whole records (the host tool, the tests) and for the lookup of
// a field by its name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "smbios/smbios_info.h"

namespace varnet {

struct RecordField {
  enum class Kind { kNumber, kByte, kText, kUuid };
  const char *name;
  std::size_t nameLength;  // so that a lookup compares lengths before bytes
  Kind kind;
  std::int32_t SmbiosInfo::*number;
  std::uint8_t SmbiosInfo::*byte;
  WideText SmbiosInfo::*text;
};

constexpr std::size_t kRecordFieldCount = 31;
extern const RecordField kRecordFields[kRecordFieldCount];

}  // namespace varnet

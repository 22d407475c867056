// The record's fields by name, in declaration order, for programs that show
// or compare whole records (the host tool, the tests).
#pragma once

#include <cstddef>
#include <cstdint>

#include "smbios/smbios_info.h"

namespace varnet {

struct RecordField {
  enum class Kind { kNumber, kByte, kText, kUuid };
  const char *name;
  Kind kind;
  std::int32_t SmbiosInfo::*number;
  std::uint8_t SmbiosInfo::*byte;
  WideText SmbiosInfo::*text;
};

extern const RecordField kRecordFields[];
extern const std::size_t kRecordFieldCount;

}  // namespace varnet

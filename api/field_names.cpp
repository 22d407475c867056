#include "api/field_names.h"

namespace varnet {

const char *DeviceFieldName(std::size_t field) {
  return field < kFieldCount
             ? field_lookup::kNameBlock.bytes + field_lookup::kNameBlock.start[field]
             : nullptr;
}

}  // namespace varnet

#include "api/field_names.h"

namespace varnet {

const char *DeviceFieldName(std::size_t field) {
  return field < kFieldCount ? field_lookup::kNameBytes.data() + field_lookup::kNameStarts[field]
                             : nullptr;
}

}  // namespace varnet

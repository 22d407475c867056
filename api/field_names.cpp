/*
 * Checks the number's range, which NameOf() itself does not.
 */
#include "api/field_names.h"

namespace varnet {

const char *DeviceFieldName(std::size_t field) {
  return field < kFieldCount ? field_lookup::NameOf(field) : nullptr;
}

}  // namespace varnet

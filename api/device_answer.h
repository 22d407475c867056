// What an export writes for one record field: its UTF-8 text, or the
// default when that is empty.
#pragma once

#include <cstddef>

#include "platform/wide_text.h"

namespace varnet {

constexpr char defaultVendor[] = "UNKNOWN";
constexpr char defaultModel[] = "PC";

// Writes at most `capacity` - 1 bytes and a NUL into `buffer` and returns
// the length; a null `field` (no record) answers the default.
std::size_t WriteDeviceAnswer(const WideText *field, const char *defaultText, char *buffer,
                              std::size_t capacity);

}  // namespace varnet

/*
 * Converts a field's text straight into the caller's buffer and falls back to the default when
 * that yields no bytes.
 */
#include "api/device_answer.h"

#include <cstring>

#include "api/wide_to_utf8.h"

namespace varnet {

std::size_t WriteDeviceAnswer(const WideText *field, const char *defaultText, char *buffer,
                              std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  const std::size_t longest = capacity - 1;
  std::size_t length = field ? WideToUtf8(field->data(), field->size(), buffer, longest) : 0;
  if (length == 0) {
    length = std::strlen(defaultText);
    // The default is cut, not refused: a capacity of 4 writes "UNK" and returns 3.
    if (length > longest) length = longest;
    std::memcpy(buffer, defaultText, length);
  }
  buffer[length] = '\0';
  return length;
}

}  // namespace varnet

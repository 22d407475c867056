#include "api/wide_to_utf8.h"

namespace varnet {

std::size_t WideToUtf8(const char16_t *units, std::size_t count, char *out, std::size_t capacity) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned u = units[i];
    const std::size_t size = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    if (capacity - length < size) break;
    if (size == 1) {
      out[length] = static_cast<char>(u);
    } else if (size == 2) {
      out[length] = static_cast<char>(0xC0 | (u >> 6));
      out[length + 1] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out[length] = static_cast<char>(0xE0 | (u >> 12));
      out[length + 1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out[length + 2] = static_cast<char>(0x80 | (u & 0x3F));
    }
    length += size;
  }
  return length;
}

}  // namespace varnet

#include "api/wide_to_utf8.h"

namespace varnet {
namespace {

bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::size_t EncodedSize(unsigned u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

bool StartsPair(const char16_t *units, std::size_t count, std::size_t i) {
  return IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1]);
}

void Encode(unsigned u, char *out) {
  if (u < 0x80) {
    out[0] = static_cast<char>(u);
  } else if (u < 0x800) {
    out[0] = static_cast<char>(0xC0 | (u >> 6));
    out[1] = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out[0] = static_cast<char>(0xE0 | (u >> 12));
    out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::size_t WideToUtf8(const char16_t *units, std::size_t count, char *out, std::size_t capacity) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Firmware text is mostly ASCII: a byte a unit, nothing to decide.
    while (i < count && units[i] < 0x80 && length < capacity)
      out[length++] = static_cast<char>(units[i++]);
    if (i == count) break;
    const unsigned u = units[i];
    // A pair is one character: a cut keeps both halves or neither.
    const bool pair = StartsPair(units, count, i);
    if (capacity - length < (pair ? 6 : EncodedSize(u))) break;
    Encode(u, out + length);
    length += EncodedSize(u);
    if (pair) {
      Encode(units[++i], out + length);
      length += 3;
    }
  }
  return length;
}

std::size_t Utf8Length(const char16_t *units, std::size_t count, std::size_t capacity) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const bool pair = StartsPair(units, count, i);
    const std::size_t size = pair ? 6 : EncodedSize(units[i]);
    if (capacity - length < size) break;
    length += size;
    i += pair;
  }
  return length;
}

}  // namespace varnet

// Encodes the record's UTF-16 units as UTF-8, each unit on its own (a
// surrogate half becomes a three-byte sequence), so no input can fail.
#pragma once

#include <cstddef>

namespace varnet {

// Writes the longest prefix of whole characters (a surrogate pair counts as
// one) that fits in `capacity` bytes and returns its length. Writes no NUL.
std::size_t WideToUtf8(const char16_t *units, std::size_t count, char *out, std::size_t capacity);

// The length WideToUtf8() answers for the same units and capacity, writing
// nothing: so that the record can be sized before it is written.
std::size_t Utf8Length(const char16_t *units, std::size_t count, std::size_t capacity);

}  // namespace varnet

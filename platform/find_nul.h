// Finding the NUL that ends a firmware string, without the C library's
// memchr: a first query would pay the dynamic loader's lookup of it, and its
// strings are short.
#pragma once

#include <cstdint>

namespace varnet {

// The first NUL in [from, end), or `end` when there is none. Reads nothing
// outside the range: a word (or 16 bytes) at a time only where the word lies
// wholly inside it.
const std::uint8_t *FindNul(const std::uint8_t *from, const std::uint8_t *end);

}  // namespace varnet

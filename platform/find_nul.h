// Finding the NULs that end firmware strings and string sets, without the C
// library's memchr: a first query would pay the dynamic loader's lookup of
// it, and its strings are short.
#pragma once

#include <cstdint>

namespace varnet {

// The first NUL in [from, end), or `end` when there is none. Reads nothing
// outside the range: a word (or 16 bytes) at a time only where the word lies
// wholly inside it.
const std::uint8_t *FindNul(const std::uint8_t *from, const std::uint8_t *end);

// The first of two NULs side by side in [from, end), or `end` when there
// are none; reads as FindNul() does.
const std::uint8_t *FindNulPair(const std::uint8_t *from, const std::uint8_t *end);

}  // namespace varnet

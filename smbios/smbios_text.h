// The helpers through which every firmware string reaches the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/wide_text.h"

namespace varnet {

// String `number` (1-based) of a string set of `setSize` bytes. Empty for 0,
// for a set with no strings, and for a number past the set's last string; the
// lookup never leaves the set. A string cut by the set's end ends there.
std::string_view GetSmbiosString(const char *set, std::size_t setSize, std::uint8_t number);

// Stores narrow firmware text in `field`, converted from the system's narrow
// encoding; a failed conversion leaves `field` as it was. False when memory
// was short for the text.
bool AssignAnsiText(std::string_view text, WideText &field);

// `value` in decimal, with at least `minDigits` digits (at most 10); `out`
// needs 10 bytes. Returns the length written; writes no NUL.
std::size_t FormatDecimal(std::uint32_t value, std::size_t minDigits, char *out);

// "major.minor" in decimal; `padMinor` gives the minor at least two digits.
// `out` needs 8 bytes; returns the length written, NUL not counted.
std::size_t FormatRelease(std::uint8_t major, std::uint8_t minor, bool padMinor, char *out);

}  // namespace varnet

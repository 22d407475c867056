// Reads record texts back in tests.
#pragma once

#include <string>

#include "platform/wide_text.h"

namespace varnet::testing {

inline std::u16string U16(const WideText &text) { return {text.data(), text.size()}; }

// For ASCII expectations: each unit as one char, non-ASCII as '?'.
inline std::string Ascii(const WideText &text) {
  std::string out;
  for (char16_t u : U16(text)) out.push_back(u < 0x80 ? static_cast<char>(u) : '?');
  return out;
}

}  // namespace varnet::testing

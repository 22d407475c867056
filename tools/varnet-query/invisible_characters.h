// Characters that change how text shows without showing themselves.
#pragma once

#include <cstdint>

namespace varnet::tool {

// The Unicode format characters (general category Cf: bidirectional
// overrides and isolates, zero-width spaces and joiners, the soft hyphen,
// the byte order mark, tags, ...) and the line and paragraph separators.
// Shown raw, they let a record pose as another on screen.
bool IsInvisibleCharacter(std::uint32_t codePoint);

// What a terminal acts on or hides: the C0 and C1 controls, DEL and the
// invisible characters above.
inline bool IsHiddenOnTerminal(std::uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) ||
         IsInvisibleCharacter(codePoint);
}

}  // namespace varnet::tool

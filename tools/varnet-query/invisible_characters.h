// Characters that change how text shows without showing themselves.
#pragma once

#include <cstdint>

namespace varnet::tool {

// The Unicode format characters (general category Cf: bidirectional
// overrides and isolates, zero-width spaces and joiners, the soft hyphen,
// the byte order mark, tags, ...) and the line and paragraph separators.
// Shown raw, they let a record pose as another on screen.
bool IsInvisibleCharacter(std::uint32_t codePoint);

}  // namespace varnet::tool

/*
 * Copies text into a quoted JSON string one decoded character at a time.
 */
#include "tools/varnet-query/json_string.h"

#include <cstdint>

#include "tools/varnet-query/messages.h"

namespace varnet::tool {

std::string JsonString(const std::string &utf8) {
  std::string out = "\"";
  for (std::size_t at = 0; at < utf8.size();) {
    std::uint32_t codePoint = 0;
    const std::size_t size = DecodeAt(utf8, at, &codePoint);
    if (size == 0) {
      out += "\\ufffd";
      // Skips only the bad byte, so a well-formed sequence right after it is still decoded and
      // kept.
      ++at;
      continue;
    }
    if (codePoint == '"' || codePoint == '\\') out += '\\';
    if (codePoint < 0x20)
      AppendHexEscape('u', codePoint, &out);
    else
      out.append(utf8, at, size);
    at += size;
  }
  return out + '"';
}

}  // namespace varnet::tool

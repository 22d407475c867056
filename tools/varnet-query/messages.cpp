/*
 * Turns message text of unknown content into something a terminal can print, then writes it to
 * stderr. Complain passes the whole message through EscapeForTerminal, which asks DecodeAt for one
 * sequence at a time and either copies its bytes or spells it out with AppendHexEscape. Each step
 * moves on by at least one byte, so malformed input cannot stall the loop.
 */
#include "tools/varnet-query/messages.h"

#include <cstdint>
#include <cstdio>

#include "tools/varnet-query/invisible_characters.h"

namespace varnet::tool {

std::size_t DecodeAt(const std::string &text, std::size_t at, std::uint32_t *codePoint) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t size = 0;
  std::uint32_t least = 0;
  if (lead < 0x80) return *codePoint = lead, 1;
  if (lead >= 0xC2 && lead <= 0xDF) size = 2, least = 0x80, *codePoint = lead & 0x1Fu;
  if (lead >= 0xE0 && lead <= 0xEF) size = 3, least = 0x800, *codePoint = lead & 0x0Fu;
  if (lead >= 0xF0 && lead <= 0xF4) size = 4, least = 0x10000, *codePoint = lead & 0x07u;
  if (size == 0 || text.size() - at < size) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    *codePoint = (*codePoint << 6) | (next & 0x3Fu);
  }
  const bool surrogate = *codePoint >= 0xD800 && *codePoint < 0xE000;
  // The bit masks alone let bad sequences through: E0 80 AF decodes to 0x2F, below the least 0x800
  // for three bytes, and F4 90 80 80 to 0x110000.
  return *codePoint < least || *codePoint > 0x10FFFF || surrogate ? 0 : size;
}

void AppendHexEscape(char kind, std::uint32_t value, std::string *out) {
  static const char kDigits[] = "0123456789abcdef";
  *out += '\\';
  *out += kind;
  for (int shift = kind == 'u' ? 12 : 4; shift >= 0; shift -= 4)
    *out += kDigits[(value >> shift) & 0xFu];
}

std::string EscapeForTerminal(const std::string &utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    std::uint32_t codePoint = 0;
    const std::size_t size = DecodeAt(utf8, at, &codePoint);
    if (size == 0) {
      AppendHexEscape('x', static_cast<unsigned char>(utf8[at]), &out);
      ++at;
      continue;
    }
    if (!IsHiddenOnTerminal(codePoint)) {
      out.append(utf8, at, size);
    } else if (codePoint < 0x10000) {
      AppendHexEscape('u', codePoint, &out);
    } else {
      AppendHexEscape('u', 0xD800 + ((codePoint - 0x10000) >> 10), &out);
      AppendHexEscape('u', 0xDC00 + ((codePoint - 0x10000) & 0x3FF), &out);
    }
    at += size;
  }
  return out;
}

void Complain(const std::string &message) {
  std::fprintf(stderr, "varnet-query: %s\n", EscapeForTerminal(message).c_str());
}

}  // namespace varnet::tool

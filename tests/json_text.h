// Reads JSON (the corpus' expected records, the tool's output) with
// nlohmann::json, and turns its UTF-8 strings into the record's UTF-16.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace varnet::testing {

// A discarded value (is_discarded()) for anything that is not JSON.
inline nlohmann::json ParseJson(const std::string &text) {
  return nlohmann::json::parse(text, nullptr, false);
}

// The corpus keeps each record as the decoder makes it; the answers (the
// export, varnet-query) format one thing otherwise: a release of FF FF,
// "255.255" in the record, which says there is none, answers empty.
inline nlohmann::json AsAnswered(const std::string &name, const nlohmann::json &recorded) {
  const bool release = name == "biosRelease" || name == "ecFirmwareRelease";
  return release && recorded == "255.255" ? nlohmann::json("") : recorded;
}

// The parser hands out well-formed UTF-8 only.
inline std::u16string Utf16(const std::string &utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = size == 1 ? lead : lead & (0x7Fu >> size);
    for (std::size_t k = 1; k < size && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD7C0 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += size;
  }
  return out;
}

// What the exports give for a text: each UTF-16 unit encoded on its own,
// so a character beyond U+FFFF comes as two 3-byte halves.
inline std::string ExportBytes(const std::u16string &units) {
  std::string out;
  for (const char16_t u : units) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

}  // namespace varnet::testing

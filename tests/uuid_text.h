// The UUID as people see it, from its 16 stored bytes in hex (as the corpus
// keeps it): 8-4-4-4-12, the first three fields swapped from SMBIOS 2.6 on
// and when the version is unknown (0), not for 2.31 and 2.33 (meant as 2.3).
#pragma once

#include <string>

namespace varnet::testing {

// Empty for all 0x00 and all 0xFF, which are no UUID.
inline std::string UuidFromStoredHex(const std::string &hex, int major, int minor) {
  if (hex == std::string(32, 'f') || hex == std::string(32, '0')) return "";
  const bool meant23 = major == 2 && (minor == 31 || minor == 33);
  const bool swap = major == 0 || major > 2 || (major == 2 && minor >= 6 && !meant23);
  const char *order = swap ? "3210-54-76-89-abcdef" : "0123-45-67-89-abcdef";
  std::string shown;
  for (const char *o = order; *o; ++o) {
    if (*o == '-') {
      shown += '-';
      continue;
    }
    const std::size_t at = 2 * static_cast<std::size_t>(*o <= '9' ? *o - '0' : *o - 'a' + 10);
    shown += hex.substr(at, 2);
  }
  return shown;
}

}  // namespace varnet::testing

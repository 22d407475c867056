/*
 * Finds numbered strings in a structure's string set and writes small numbers as text. A found
 * string is a view into the set's own bytes, so it must be stored through AssignAnsiText before
 * the table is freed. Release numbers are put together from two FormatDecimal calls.
 */
#include "smbios/smbios_text.h"

#include "platform/find_nul.h"
#include "platform/platform.h"

namespace varnet {

std::string_view GetSmbiosString(const char *set, std::size_t setSize, std::uint8_t number) {
  if (number == 0 || set == nullptr) return {};
  const auto *bytes = reinterpret_cast<const std::uint8_t *>(set);
  std::size_t at = 0;
  for (unsigned index = 1; at < setSize; ++index) {
    const auto end = static_cast<std::size_t>(FindNul(bytes + at, bytes + setSize) - bytes);
    if (end == at) return {};  // the set's terminating empty string
    if (index == number) return std::string_view(set + at, end - at);
    at = end + 1;
  }
  return {};
}

bool AssignAnsiText(std::string_view text, WideText &field) {
  return ConvertNarrowText(text.data(), text.size(), field);
}

std::size_t FormatDecimal(std::uint32_t value, std::size_t minDigits, char *out) {
  char digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count < minDigits && count < sizeof digits) digits[count++] = '0';
  // The digits were gathered lowest first: 7 padded to two digits is held as '7', '0' and leaves
  // as 07.
  for (std::size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

std::size_t FormatRelease(std::uint8_t major, std::uint8_t minor, bool padMinor, char *out) {
  std::size_t length = FormatDecimal(major, 1, out);
  out[length++] = '.';
  // The longest result, 255.255 and its NUL, fills the 8 bytes.
  length += FormatDecimal(minor, padMinor ? 2 : 1, out + length);
  out[length] = '\0';
  return length;
}

}  // namespace varnet

/*
 * Finds a vendor's name by binary search over offsets into one text, where each prefix, its NUL
 * and its name follow one another. The offsets must stand in ascending bytewise order of prefix,
 * the order Compare tests.
 */
#include "identity/vendor_prefixes.h"

#include <iterator>

namespace varnet {
namespace {

#include "identity/vendor_prefixes.inc"

// <0, 0 or >0 as `bytes` sorts before, with or after `prefix`, bytewise.
int Compare(const std::uint8_t *bytes, std::size_t count, const char *prefix) {
  std::size_t i = 0;
  for (; i < count && prefix[i] != 0; ++i) {
    // Unsigned on both sides, so bytes from 80h up sort above ASCII even where char is signed.
    const auto p = static_cast<std::uint8_t>(prefix[i]);
    if (bytes[i] != p) return bytes[i] < p ? -1 : 1;
  }
  // The prefix ended first: "abc" against "ab" gives 1, so a longer text never matches.
  if (i < count) return 1;
  return prefix[i] == 0 ? 0 : -1;
}

}  // namespace

const char *NthVendorName(std::size_t index) {
  if (index >= std::size(kPrefixStarts)) return nullptr;
  const char *prefix = kPrefixText + kPrefixStarts[index];
  while (*prefix != 0) ++prefix;
  return prefix + 1;
}

const char *VendorPrefixName(const std::uint8_t *bytes, std::size_t count) {
  std::size_t low = 0, high = std::size(kPrefixStarts);
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const char *prefix = kPrefixText + kPrefixStarts[middle];
    const int order = Compare(bytes, count, prefix);
    if (order == 0) {
      while (*prefix != 0) ++prefix;
      return prefix + 1;  // the name follows its prefix's NUL
    }
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return nullptr;
}

}  // namespace varnet

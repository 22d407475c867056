#include "identity/vendor_prefixes.h"

#include <iterator>

namespace varnet {
namespace {

struct VendorPrefix {
  const char *prefix;  // lower-case ASCII
  const char16_t *name;
};

constexpr VendorPrefix kPrefixes[] = {
#include "identity/vendor_prefixes.inc"
};

// <0, 0 or >0 as `bytes` sorts before, with or after `prefix`, bytewise.
int Compare(const std::uint8_t *bytes, std::size_t count, const char *prefix) {
  std::size_t i = 0;
  for (; i < count && prefix[i] != 0; ++i) {
    const auto p = static_cast<std::uint8_t>(prefix[i]);
    if (bytes[i] != p) return bytes[i] < p ? -1 : 1;
  }
  if (i < count) return 1;
  return prefix[i] == 0 ? 0 : -1;
}

std::size_t Length(const char16_t *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

TextRange VendorPrefixName(const std::uint8_t *bytes, std::size_t count) {
  std::size_t low = 0, high = std::size(kPrefixes);
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = Compare(bytes, count, kPrefixes[middle].prefix);
    if (order == 0) return {kPrefixes[middle].name, Length(kPrefixes[middle].name)};
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return {};
}

}  // namespace varnet

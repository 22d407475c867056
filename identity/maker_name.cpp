#include "identity/maker_name.h"

#include <cstddef>

#include "identity/corporate_words.h"

namespace varnet {
namespace {

// Each line's words and then its name, each ended by a NUL; an empty name
// is the words themselves.
constexpr char16_t kMakers[] =
#include "identity/maker_list.inc"
    ;

template <class Unit>
std::size_t Length(const Unit *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// The name of the longest line of the list that `maker` begins with; empty
// for none.
TextRange ListedName(TextRange maker) {
  TextRange best;
  std::size_t bestLength = 0;
  for (std::size_t at = 0; at + 1 < sizeof kMakers / sizeof kMakers[0];) {
    const char16_t *words = kMakers + at;
    const std::size_t length = Length(words);
    const char16_t *name = words + length + 1;
    const std::size_t nameLength = Length(name);
    at += length + nameLength + 2;
    // A line for a compatible's prefix ("lge,") names no maker's text.
    if (words[length - 1] == u',' || length <= bestLength ||
        !BeginsWithWords(maker, TextRange{words, length}))
      continue;
    best = nameLength != 0 ? TextRange{name, nameLength} : TextRange{words, length};
    bestLength = length;
  }
  return best;
}

}  // namespace

TextRange MakerName(TextRange maker) {
  const TextRange listed = ListedName(maker);
  return listed.empty() ? WithoutCorporateWords(maker) : listed;
}

bool BeginsWithListedMaker(TextRange text) { return !ListedName(text).empty(); }

TextRange PrefixMakerName(const std::uint8_t *bytes, std::size_t count) {
  for (std::size_t at = 0; at + 1 < sizeof kMakers / sizeof kMakers[0];) {
    const auto *words = kMakers + at;
    const std::size_t length = Length(words);
    const auto *name = words + length + 1;
    const std::size_t nameLength = Length(name);
    at += length + nameLength + 2;
    if (length != count + 1 || words[count] != u',') continue;
    std::size_t i = 0;
    while (i < count && words[i] == bytes[i]) ++i;
    if (i == count) return nameLength != 0 ? TextRange{name, nameLength} : TextRange{words, count};
  }
  return {};
}

}  // namespace varnet

#include "identity/maker_name.h"

#include <cstddef>

#include "identity/corporate_words.h"

namespace varnet {
namespace {

#include "identity/maker_list.inc"

template <class Unit>
std::size_t Length(const Unit *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// The line's name: the `number`th of kMakerNames, from 1.
TextRange NameNumbered(unsigned number) {
  const char16_t *name = kMakerNames;
  while (--number != 0) name += Length(name) + 1;
  return {name, Length(name)};
}

// Calls `visit(words, length, name number)` for each line of the list.
template <class Visit>
void EachLine(Visit visit) {
  for (const char *line = kMakerWords; *line != 0;) {
    const std::size_t length = Length(line);
    visit(line, length, static_cast<unsigned char>(line[length + 1]));
    line += length + 2;
  }
}

// The name of the longest line of the list that `maker` begins with; empty
// for none.
TextRange ListedName(TextRange maker) {
  unsigned best = 0;
  std::size_t bestLength = 0;
  EachLine([&](const char *words, std::size_t length, unsigned number) {
    // A line for a compatible's prefix ("lge,") names no maker's text.
    if (words[length - 1] != ',' && length > bestLength && BeginsWithWords(maker, words)) {
      best = number;
      bestLength = length;
    }
  });
  return best != 0 ? NameNumbered(best) : TextRange{};
}

}  // namespace

TextRange MakerName(TextRange maker) {
  const TextRange listed = ListedName(maker);
  return listed.empty() ? WithoutCorporateWords(maker) : listed;
}

bool BeginsWithListedMaker(TextRange text) { return !ListedName(text).empty(); }

TextRange PrefixMakerName(const std::uint8_t *bytes, std::size_t count) {
  unsigned found = 0;
  EachLine([&](const char *words, std::size_t length, unsigned number) {
    if (found != 0 || length != count + 1 || words[count] != ',') return;
    std::size_t i = 0;
    while (i < count && static_cast<unsigned char>(words[i]) == bytes[i]) ++i;
    if (i == count) found = number;
  });
  return found != 0 ? NameNumbered(found) : TextRange{};
}

}  // namespace varnet

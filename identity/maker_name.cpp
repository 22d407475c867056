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

bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

template <class Unit>
std::size_t Length(const Unit *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// A letter or digit: any unit past ASCII counts as one, so that a word
// never ends inside a name it cannot read.
bool IsWordUnit(char16_t unit) {
  const char16_t lower = Lower(unit);
  return (lower >= u'a' && lower <= u'z') || (unit >= u'0' && unit <= u'9') || unit >= 0x80;
}

// Whether `text` begins with `words` (case ignored, a run of spaces in the
// text for each space of the words) and a word ends there.
bool BeginsWith(TextRange text, const char16_t *words) {
  std::size_t at = 0;
  for (const char16_t *w = words; *w != 0; ++w) {
    if (*w == u' ') {
      if (at == text.count || !IsSpace(text.units[at])) return false;
      while (at < text.count && IsSpace(text.units[at])) ++at;
    } else {
      if (at == text.count || Lower(text.units[at]) != Lower(*w)) return false;
      ++at;
    }
  }
  return at == text.count || !IsWordUnit(text.units[at]);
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
    if (words[length - 1] == u',' || length <= bestLength || !BeginsWith(maker, words)) continue;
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

bool BeginsWithWords(TextRange text, TextRange words) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < words.count; ++i) {
    const char16_t w = words.units[i];
    if (IsSpace(w)) {
      if (i != 0 && IsSpace(words.units[i - 1])) continue;
      if (at == text.count || !IsSpace(text.units[at])) return false;
      while (at < text.count && IsSpace(text.units[at])) ++at;
    } else {
      if (at == text.count || Lower(text.units[at]) != Lower(w)) return false;
      ++at;
    }
  }
  return words.count != 0 && (at == text.count || !IsWordUnit(text.units[at]));
}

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

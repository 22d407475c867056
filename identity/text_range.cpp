#include "identity/text_range.h"

namespace varnet {
namespace {

bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

// A letter or digit: a unit past ASCII counts as one, so that a word never
// ends inside a name it cannot read.
bool IsWordUnit(char16_t unit) {
  const char16_t lower = Lower(unit);
  return (lower >= u'a' && lower <= u'z') || (unit >= u'0' && unit <= u'9') || unit >= 0x80;
}

// Words as ASCII bytes or as UTF-16 units: one comparison for both.
struct Words {
  const void *units;
  std::size_t count;
  bool wide;

  char16_t operator[](std::size_t i) const {
    return wide ? static_cast<const char16_t *>(units)[i]
                : static_cast<const unsigned char *>(units)[i];
  }
};

bool BeginsWith(TextRange text, Words words) {
  if (words.count == 0) return false;
  std::size_t at = 0;
  for (std::size_t w = 0; w < words.count; ++w) {
    const char16_t unit = words[w];
    if (IsSpace(unit)) {
      if (at == text.count || !IsSpace(text.units[at])) return false;
      while (at < text.count && IsSpace(text.units[at])) ++at;
      while (w + 1 < words.count && IsSpace(words[w + 1])) ++w;
    } else {
      if (at == text.count || Lower(text.units[at]) != Lower(unit)) return false;
      ++at;
    }
  }
  return at == text.count || !IsWordUnit(text.units[at]);
}

}  // namespace

bool BeginsWithWords(TextRange text, const char *words) {
  std::size_t count = 0;
  while (words[count] != 0) ++count;
  return BeginsWith(text, {words, count, false});
}

bool BeginsWithWords(TextRange text, TextRange words) {
  return BeginsWith(text, {words.units, words.count, true});
}

TextRange Trim(TextRange text) {
  while (text.count != 0 && IsSpace(text.units[0])) ++text.units, --text.count;
  while (text.count != 0 && IsSpace(text.units[text.count - 1])) --text.count;
  return text;
}

bool SameLetters(TextRange text, const char *ascii, bool skipSpaces) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < text.count; ++i) {
    if (skipSpaces && text.units[i] == u' ') continue;
    while (skipSpaces && ascii[at] == ' ') ++at;
    const char16_t wanted = static_cast<unsigned char>(ascii[at]);
    // The test for the NUL stops a `text` longer than `ascii` before `at` can pass the end.
    if (wanted == 0 || Lower(text.units[i]) != Lower(wanted)) return false;
    ++at;
  }
  while (skipSpaces && ascii[at] == ' ') ++at;
  // Letters left over mean that `text` was shorter: "N" against "NA" fails here.
  return ascii[at] == 0;
}

}  // namespace varnet

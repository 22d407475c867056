#include "identity/maker_name.h"

#include <cstddef>

namespace varnet {
namespace {

// Each line's words and then its name, each ended by a NUL; an empty name
// is the words themselves.
constexpr char16_t kMakers[] =
#include "identity/maker_list.inc"
    ;

// Compared without case, each with or without its final dot; longer forms
// that end as shorter ones do ("Pty Ltd", "Ltd.") win as a whole. Each ended
// by a NUL, so that the list takes no pointers.
constexpr char kLegalForms[] =
    "Inc.\0Incorporated\0Corporation\0Corp.\0Co., Ltd.\0Co.,Ltd.\0Co.\0Company\0Ltd.\0"
    "Limited\0LLC\0GmbH\0GmbH & Co. KG\0AG\0S.A.\0S.p.A.\0B.V.\0N.V.\0plc\0Pty Ltd\0"
    "S.A.S.\0s.r.o.\0Sdn. Bhd.\0Oy\0AB\0K.K.\0";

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

// Whether `text` ends with the `length` bytes of `form` (case ignored).
bool EndsWith(TextRange text, const char *form, std::size_t length) {
  if (length > text.count) return false;
  const char16_t *end = text.units + text.count - length;
  for (std::size_t i = 0; i < length; ++i) {
    if (Lower(end[i]) != Lower(static_cast<char16_t>(form[i]))) return false;
  }
  return true;
}

bool IsSeparator(char16_t unit) { return unit == u',' || IsSpace(unit); }

// The units of the longest legal form that ends `text` as a whole word,
// with or without its final dot; 0 for none. A form that is the whole text
// counts, so that "Co., Ltd." alone is kept whole, not cut to "Co.".
std::size_t LegalFormLength(TextRange text) {
  std::size_t longest = 0;
  for (const char *form = kLegalForms; *form != 0; form += Length(form) + 1) {
    std::size_t length = Length(form);
    if (!EndsWith(text, form, length) && form[length - 1] == '.') --length;
    if (length <= longest || !EndsWith(text, form, length)) continue;
    // Only a whole word: "Bag" does not end in "AG".
    if (length == text.count || IsSeparator(text.units[text.count - length - 1])) longest = length;
  }
  return longest;
}

// `text` less one legal form and the commas and spaces before it; `text`
// itself when none ends it, or when that would leave nothing or an "&"
// ("Acme & Co." is the firm's name, not "Acme &").
TextRange WithoutLegalForm(TextRange text) {
  const std::size_t form = LegalFormLength(text);
  if (form == 0) return text;
  TextRange rest = {text.units, text.count - form};
  while (rest.count != 0 && IsSeparator(rest.units[rest.count - 1])) --rest.count;
  return rest.count != 0 && rest.units[rest.count - 1] != u'&' ? rest : text;
}

}  // namespace

TextRange MakerName(TextRange maker) {
  TextRange best;
  std::size_t bestLength = 0;
  for (std::size_t at = 0; at + 1 < sizeof kMakers / sizeof kMakers[0];) {
    const char16_t *words = kMakers + at;
    const std::size_t length = Length(words);
    const char16_t *name = words + length + 1;
    const std::size_t nameLength = Length(name);
    at += length + nameLength + 2;
    if (length <= bestLength || !BeginsWith(maker, words)) continue;
    best = nameLength != 0 ? TextRange{name, nameLength} : TextRange{words, length};
    bestLength = length;
  }
  if (!best.empty()) return best;
  for (TextRange shorter = WithoutLegalForm(maker); shorter.count != maker.count;
       shorter = WithoutLegalForm(maker))
    maker = shorter;
  return maker;
}

}  // namespace varnet

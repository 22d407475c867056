#include "identity/maker_name.h"

#include <cstring>

namespace varnet {
namespace {

struct MakerLine {
  const char *words;  // ASCII
  const char16_t *name;
};

constexpr MakerLine kMakers[] = {
#include "identity/maker_list.inc"
};

// Compared without case, each with or without its final dot; longer forms
// that end as shorter ones do ("Pty Ltd", "Ltd.") are tried as a whole.
constexpr const char *kLegalForms[] = {
    "Inc.",    "Incorporated", "Corporation", "Corp.", "Co., Ltd.", "Co.,Ltd.",      "Co.",
    "Company", "Ltd.",         "Limited",     "LLC",   "GmbH",      "GmbH & Co. KG", "AG",
    "S.A.",    "S.p.A.",       "B.V.",        "N.V.",  "plc",       "Pty Ltd",       "S.A.S.",
    "s.r.o.",  "Sdn. Bhd.",    "Oy",          "AB",    "K.K."};

bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

// A letter or digit: any unit past ASCII counts as one, so that a word
// never ends inside a name it cannot read.
bool IsWordUnit(char16_t unit) {
  const char16_t lower = Lower(unit);
  return (lower >= u'a' && lower <= u'z') || (unit >= u'0' && unit <= u'9') || unit >= 0x80;
}

// Whether `text` begins with `words` (case ignored, a run of spaces in the
// text for each space of the words) and a word ends there.
bool BeginsWith(TextRange text, const char *words) {
  std::size_t at = 0;
  for (const char *w = words; *w != 0; ++w) {
    if (*w == ' ') {
      if (at == text.count || !IsSpace(text.units[at])) return false;
      while (at < text.count && IsSpace(text.units[at])) ++at;
    } else {
      if (at == text.count || Lower(text.units[at]) != Lower(static_cast<char16_t>(*w)))
        return false;
      ++at;
    }
  }
  return at == text.count || !IsWordUnit(text.units[at]);
}

// The units of `text` that end with `form` (case ignored), or 0.
std::size_t EndingLength(TextRange text, const char *form, std::size_t length) {
  if (length > text.count) return 0;
  const char16_t *end = text.units + text.count - length;
  for (std::size_t i = 0; i < length; ++i) {
    if (Lower(end[i]) != Lower(static_cast<char16_t>(form[i]))) return 0;
  }
  return length;
}

// `text` less one legal form and the commas and spaces before it; `text`
// itself when none ends it, or when that would leave nothing.
TextRange WithoutLegalForm(TextRange text) {
  std::size_t longest = 0;
  for (const char *form : kLegalForms) {
    const std::size_t length = std::strlen(form);
    std::size_t found = EndingLength(text, form, length);
    if (found == 0 && form[length - 1] == '.') found = EndingLength(text, form, length - 1);
    // Only a whole word: "Bag" does not end in "AG".
    const std::size_t before = text.count - found;
    if (found > longest && before != 0 &&
        (text.units[before - 1] == u',' || IsSpace(text.units[before - 1])))
      longest = found;
  }
  if (longest == 0) return text;
  TextRange rest = {text.units, text.count - longest};
  while (rest.count != 0 &&
         (rest.units[rest.count - 1] == u',' || IsSpace(rest.units[rest.count - 1])))
    --rest.count;
  return rest.count != 0 ? rest : text;
}

}  // namespace

TextRange MakerName(TextRange maker) {
  const MakerLine *best = nullptr;
  std::size_t bestLength = 0;
  for (const MakerLine &line : kMakers) {
    const std::size_t length = std::strlen(line.words);
    if (length > bestLength && BeginsWith(maker, line.words)) best = &line, bestLength = length;
  }
  if (best != nullptr) {
    std::size_t units = 0;
    while (best->name[units] != 0) ++units;
    return {best->name, units};
  }
  for (TextRange shorter = WithoutLegalForm(maker); shorter.count != maker.count;
       shorter = WithoutLegalForm(maker))
    maker = shorter;
  return maker;
}

}  // namespace varnet

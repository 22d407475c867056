/*
 * Trims by narrowing the range and compares unit by unit, so the text itself is neither changed
 * nor copied.
 */
#include "identity/text_range.h"

namespace varnet {
namespace {

bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

}  // namespace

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

// A run of UTF-16 units inside text that someone else owns, and the
// trimming and comparing that the identity fields need. None allocates.
#pragma once

#include <cstddef>

namespace varnet {

struct TextRange {
  const char16_t *units = nullptr;
  std::size_t count = 0;

  bool empty() const { return count == 0; }
};

// Without white space (ASCII: space, tab, line breaks) at either end.
TextRange Trim(TextRange text);

// Whether `text` equals the ASCII `ascii`, ignoring ASCII case and, when
// `skipSpaces`, every space in either.
bool SameLetters(TextRange text, const char *ascii, bool skipSpaces);

// Whether `text` begins with `words` as whole words: ASCII case ignored, a
// run of white space in the text for each space of the words, and a unit
// after them that is no letter or digit (any unit past ASCII counts as one),
// or none. Empty words begin nothing.
bool BeginsWithWords(TextRange text, const char *words);
bool BeginsWithWords(TextRange text, TextRange words);

}  // namespace varnet

#include "identity/product_lines.h"

#include <cstring>

namespace varnet {
namespace {

// Each maker, then each of its lines' words and the number of its kind, then
// a NUL; each text ended by a NUL.
constexpr char kProductLines[] =
#include "identity/product_lines.inc"
    ;

// The kinds by number, from 1.
constexpr char kKinds[] = "desktop\0laptop\0convertible\0server\0tablet\0handset\0watch\0embedded";

const char *KindWord(char number) {
  const char *word = kKinds;
  for (char n = 1; n < number; ++n) word += std::strlen(word) + 1;
  return word;
}

bool IsAnyModel(const char *words) { return words[0] == '*' && words[1] == 0; }

}  // namespace

const char *ProductLineKind(TextRange maker, TextRange model, TextRange family) {
  for (const char *line = kProductLines; *line != 0; ++line) {
    const bool sameMaker = BeginsWithWords(maker, line);
    for (line += std::strlen(line) + 1; *line != 0; line += 2) {
      const char *words = line;
      line += std::strlen(line);
      if (sameMaker &&
          (IsAnyModel(words) || BeginsWithWords(model, words) || BeginsWithWords(family, words)))
        return KindWord(line[1]);
    }
  }
  return "";
}

}  // namespace varnet

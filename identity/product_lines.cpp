#include "identity/product_lines.h"

#include <cstring>

namespace varnet {
namespace {

// Each line's maker, words and kind, each ended by a NUL.
constexpr char kProductLines[] =
#include "identity/product_lines.inc"
    ;

bool IsAnyModel(const char *words) { return words[0] == '*' && words[1] == 0; }

}  // namespace

const char *ProductLineKind(TextRange maker, TextRange model, TextRange family) {
  for (const char *line = kProductLines; *line != 0;) {
    const char *words = line + std::strlen(line) + 1;
    const char *kind = words + std::strlen(words) + 1;
    if (BeginsWithWords(maker, line) &&
        (IsAnyModel(words) || BeginsWithWords(model, words) || BeginsWithWords(family, words)))
      return kind;
    line = kind + std::strlen(kind) + 1;
  }
  return "";
}

}  // namespace varnet

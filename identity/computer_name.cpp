#include "identity/computer_name.h"

#include "identity/maker_name.h"
#include "identity/placeholders.h"

namespace varnet {
namespace {

TextRange RangeOf(const WideText &text) { return {text.data(), text.size()}; }

// The first of `texts` that is not a placeholder, trimmed; empty for none.
template <std::size_t N>
TextRange FirstReal(const WideText *const (&texts)[N]) {
  for (const WideText *text : texts) {
    if (!IsPlaceholder(RangeOf(*text))) return Trim(RangeOf(*text));
  }
  return {};
}

bool IsLenovo(TextRange text) { return SameLetters(Trim(text), "Lenovo", false); }

bool SameUnits(const char16_t *a, const char16_t *b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool EndsWith(TextRange text, TextRange end) {
  return end.count <= text.count &&
         SameUnits(text.units + text.count - end.count, end.units, end.count);
}

// The last index of `unit` in `text`; text.count for none.
std::size_t LastOf(TextRange text, char16_t unit) {
  for (std::size_t i = text.count; i-- != 0;) {
    if (text.units[i] == unit) return i;
  }
  return text.count;
}

// `text` less a trailing type-model in brackets: "x3950 M2 -[71413RM]-".
TextRange WithoutTypeModel(TextRange text) {
  const std::size_t open = LastOf(text, u'[');
  if (text.count < 4 || open == 0 || open + 3 >= text.count || text.units[open - 1] != u'-' ||
      text.units[text.count - 1] != u'-' || text.units[text.count - 2] != u']')
    return text;
  const TextRange rest = Trim({text.units, open - 1});
  return rest.empty() ? text : rest;
}

// `text` less a repeated suffix: "ZenBook UX425JA_UX425JA" as A_B, A ending with B.
TextRange WithoutRepeat(TextRange text) {
  const std::size_t cut = LastOf(text, u'_');
  if (cut == text.count || cut + 1 == text.count) return text;
  const TextRange first = {text.units, cut};
  const TextRange second = {text.units + cut + 1, text.count - cut - 1};
  return EndsWith(first, second) ? first : text;
}

// Whether the last dash-separated part is two or more X's: "MDG-XX".
bool HasPlaceholderCode(TextRange text) {
  const std::size_t dash = LastOf(text, u'-');
  if (dash == text.count || text.count - dash - 1 < 2) return false;
  for (std::size_t i = dash + 1; i < text.count; ++i) {
    if (text.units[i] != u'X' && text.units[i] != u'x') return false;
  }
  return true;
}

// The board product less " (PRODUCT)" when it ends so: the product is a board
// code. Empty otherwise.
TextRange BoardOfCode(TextRange product, TextRange board) {
  if (board.count < product.count + 3 || board.units[board.count - 1] != u')') return {};
  const std::size_t open = board.count - product.count - 2;
  if (board.units[open] != u'(' || !SameUnits(board.units + open + 1, product.units, product.count))
    return {};
  return Trim({board.units, open});
}

// The system product less the codes that firmware adds to it.
TextRange CleanProduct(const SmbiosInfo &info, TextRange product) {
  product = WithoutRepeat(WithoutTypeModel(product));
  if (HasPlaceholderCode(product) && !IsPlaceholder(RangeOf(info.systemFamily)))
    return Trim(RangeOf(info.systemFamily));
  const TextRange board = RangeOf(info.boardProduct);
  const TextRange named = IsPlaceholder(board) ? TextRange{} : BoardOfCode(product, Trim(board));
  return named.empty() ? product : named;
}

}  // namespace

TextRange ComputerMaker(const SmbiosInfo &info) {
  const WideText *const makers[] = {&info.systemManufacturer, &info.boardManufacturer,
                                    &info.chassisManufacturer};
  const TextRange maker = FirstReal(makers);
  return maker.empty() ? maker : MakerName(maker);
}

TextRange ComputerModel(const SmbiosInfo &info) {
  const TextRange version = RangeOf(info.systemVersion);
  if (IsLenovo(RangeOf(info.systemManufacturer)) && !IsPlaceholder(version) && !IsLenovo(version))
    return Trim(version);
  const TextRange product = RangeOf(info.systemProductName);
  if (!IsPlaceholder(product)) return CleanProduct(info, Trim(product));
  const WideText *const models[] = {&info.boardProduct};
  return FirstReal(models);
}

ComputerNameParts ComputerName(TextRange maker, TextRange model) {
  if (maker.empty() || BeginsWithWords(model, maker)) return {model, {}};
  return {maker, model};
}

}  // namespace varnet

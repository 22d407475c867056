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
  const WideText *const models[] = {&info.systemProductName, &info.boardProduct};
  return FirstReal(models);
}

}  // namespace varnet

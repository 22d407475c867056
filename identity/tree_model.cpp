#include "identity/tree_model.h"

#include <cstddef>

namespace varnet {
namespace {

// Texts that name no board, where a model ends with them or is them.
constexpr const char *kBoilerplate[] = {"(Default Device Tree)", "Default Device Tree",
                                        "Generic DT based system", "(Flattened Device Tree)"};

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

std::size_t Length(const char *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// Whether `text` holds the ASCII `ascii` at `at`, case aside.
bool HoldsAt(TextRange text, std::size_t at, const char *ascii) {
  const std::size_t length = Length(ascii);
  if (at > text.count || length > text.count - at) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (Lower(text.units[at + i]) != Lower(static_cast<char16_t>(ascii[i]))) return false;
  }
  return true;
}

TextRange WithoutBoilerplate(TextRange model) {
  for (const char *text : kBoilerplate) {
    const std::size_t length = Length(text);
    if (length <= model.count && HoldsAt(model, model.count - length, text))
      return Trim({model.units, model.count - length});
  }
  return model;
}

// `model` up to " board based on " or " based on ", where it holds one.
TextRange WithoutBasedOn(TextRange model) {
  for (std::size_t at = 0; at < model.count; ++at) {
    if (HoldsAt(model, at, " board based on ") || HoldsAt(model, at, " based on "))
      return Trim({model.units, at});
  }
  return model;
}

bool IsChipUnit(char16_t unit) {
  return (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') || unit == u'-';
}

// `model` less a chip's name in brackets at its end: capitals and digits,
// both, a dash at most among them ("(BCM4708)", "(RK3399)"; not "(EUR)" or
// "(4.7)").
TextRange WithoutChip(TextRange model) {
  if (model.count < 5 || model.units[model.count - 1] != u')') return model;
  std::size_t open = model.count - 1;
  bool letter = false, digit = false;
  while (open != 0 && IsChipUnit(model.units[open - 1])) {
    const char16_t unit = model.units[--open];
    letter = letter || (unit >= u'A' && unit <= u'Z');
    digit = digit || (unit >= u'0' && unit <= u'9');
  }
  if (open == 0 || model.units[open - 1] != u'(' || !letter || !digit) return model;
  const TextRange rest = Trim({model.units, open - 1});
  return rest.empty() ? model : rest;
}

}  // namespace

TextRange CleanTreeModel(TextRange model) {
  return WithoutChip(WithoutBasedOn(WithoutBoilerplate(Trim(model))));
}

}  // namespace varnet

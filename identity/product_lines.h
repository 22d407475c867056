// The kind of computer that a product line is, where its firmware names the
// wrong one: identity/product_lines.tsv.
#pragma once

#include "identity/text_range.h"

namespace varnet {

// The kind ("server", "embedded", ...) of the first line of the product
// lines whose maker `maker` begins with and whose words `model` or `family`
// begins with (or any model, for a line of *); empty for none. Each text
// trimmed, empty where unknown.
const char *ProductLineKind(TextRange maker, TextRange model, TextRange family);

}  // namespace varnet

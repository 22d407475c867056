// Texts that firmware makers leave in place of a real name.
#pragma once

#include "identity/text_range.h"

namespace varnet {

// Whether `text`, trimmed, is empty, one of the known placeholders (ignoring
// case and spaces), or made only of X or only of 0.
bool IsPlaceholder(TextRange text);

}  // namespace varnet

// One name per maker: the name that identity/makers.tsv gives a maker's
// text, else the text less its trailing legal forms.
#pragma once

#include "identity/text_range.h"

namespace varnet {

// `maker` (trimmed, not a placeholder) as a person names the maker: the
// name of the longest line of the makers list that it begins with ("Dell
// Inc." as "Dell"), else `maker` without the legal forms that end it
// ("Neousys Technology Inc." as "Neousys Technology"), its case kept. Never
// empty for a non-empty `maker`: a text that is only a legal form stays.
TextRange MakerName(TextRange maker);

}  // namespace varnet

// One name per maker: the name that identity/makers.tsv gives a maker's
// text, else the text less its trailing legal forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "identity/text_range.h"

namespace varnet {

// `maker` (trimmed, not a placeholder) as a person names the maker: the
// name of the longest line of the makers list that it begins with ("Dell
// Inc." as "Dell"), else `maker` without the legal forms that end it
// ("Neousys Technology Inc." as "Neousys Technology"), its case kept. Never
// empty for a non-empty `maker`: a text that is only a legal form stays.
TextRange MakerName(TextRange maker);

// Whether a line of the makers list matches `text`'s first words ("Acer
// Chromebook R13"): MakerName() then names that line's maker.
bool BeginsWithListedMaker(TextRange text);

// The name that a line of the makers list for a compatible's prefix gives
// the `count` bytes at `bytes` ("lge" as "LG": the line "lge,"), matched
// exactly; empty for a prefix no such line names.
TextRange PrefixMakerName(const std::uint8_t *bytes, std::size_t count);

}  // namespace varnet

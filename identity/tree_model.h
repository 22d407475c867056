// A device tree's model as a person names the board: without the chip's
// name and the boilerplate that trees add to it.
#pragma once

#include "identity/text_range.h"

namespace varnet {

// `model` (trimmed) less a chip's name in trailing brackets ("Asus
// RT-AC56U (BCM4708)" as "Asus RT-AC56U"), a trailing "board based on …"
// or "based on …", and the texts that name no board ("(Default Device
// Tree)"); empty where nothing else is left.
TextRange CleanTreeModel(TextRange model);

}  // namespace varnet

// The maker and the model as a person would name the computer: the first
// of the record's texts that is not a placeholder, trimmed.
#pragma once

#include "identity/text_range.h"
#include "smbios/smbios_info.h"

namespace varnet {

// The system's maker, else the baseboard's, else the chassis', named as
// MakerName() names it ("LENOVO" as "Lenovo"). Empty when all are
// placeholders.
TextRange ComputerMaker(const SmbiosInfo &info);

// Lenovo's system version, which holds its model's name ("ThinkPad T14 Gen
// 2a") where the product name holds a type code; else the system's product
// name less the codes firmware adds to it (a type-model in brackets, a
// repeated suffix; a code ending in X's gives the family, a board code the
// board's name); else the baseboard's product. Empty when all are
// placeholders.
TextRange ComputerModel(const SmbiosInfo &info);

// The one line a host shows for a computer, in up to two parts that a space
// joins: the maker, then the model; the model alone where it begins with the
// maker's name as whole words, case aside ("HP EliteBook 820 G4"); the maker
// alone with no model, the model alone with no maker; nothing with neither.
struct ComputerNameParts {
  TextRange first;
  TextRange second;  // empty: no space either
};
ComputerNameParts ComputerName(TextRange maker, TextRange model);

}  // namespace varnet

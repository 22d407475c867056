// The hardware IDs by which Windows driver packages and firmware updates
// target a model: name-based SHA-1 UUIDs (version 5) of a few SMBIOS texts,
// numbered 0 (the most precise) to 14 (the maker alone), computed as
// Windows' ComputerHardwareIds tool computes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wide_text.h"

namespace varnet {

enum HardwareIdPart : std::uint8_t {
  kManufacturer,
  kFamily,
  kProductName,
  kProductSku,
  kBiosVendor,
  kBiosVersion,
  kBiosMajorRelease,
  kBiosMinorRelease,
  kBaseboardManufacturer,
  kBaseboardProduct,
  kEnclosureKind,
  kHardwareIdPartCount
};

constexpr std::size_t kHardwareIdCount = 15;
constexpr std::size_t kHardwareIdLength = 36;  // 8-4-4-4-12

// Each part as the first structure of its type gives it, not the last one
// that the record keeps: a text is the string as the record converts it,
// not yet trimmed; a release byte is two hex digits, the chassis type as
// few as it takes. A part is missing when its structure is, or is too short
// to hold it, or names no string as fwupd numbers a set's strings.
struct HardwareIdParts {
  WideText values[kHardwareIdPartCount];
  bool present[kHardwareIdPartCount] = {};
  // Hashed as given, untrimmed: fwupd trims a table's texts as it reads
  // them, but not those it takes from a device tree.
  bool asGiven[kHardwareIdPartCount] = {};
};

// Reads the parts of a raw table (8-byte header, then the structures).
// False when memory was short for one of them: a failure that may pass.
bool ReadHardwareIdParts(const std::uint8_t *rawTable, std::size_t size, HardwareIdParts &parts);

// The name of a part, as the IDs' documentation calls it ("ProductSku").
const char *HardwareIdPartName(std::size_t part);

// The parts that ID `id` hashes, in order: `count` of them.
struct HardwareIdRecipe {
  std::uint8_t count;
  HardwareIdPart parts[8];
};
const HardwareIdRecipe &HardwareIdRecipeOf(std::size_t id);

// The first part of ID `id` that is missing; kHardwareIdPartCount if none.
std::size_t MissingHardwareIdPart(const HardwareIdParts &parts, std::size_t id);

// Whether ID `id` would hash no name at all, its one part empty once
// trimmed (a maker of "000"): fwupd gives no ID for it.
bool HasEmptyName(const HardwareIdParts &parts, std::size_t id);

// ID `id` in lower case, kHardwareIdLength bytes and no NUL, returning that
// length; 0 (nothing written) when one of its parts is missing or its name
// is empty.
std::size_t FormatHardwareId(const HardwareIdParts &parts, std::size_t id, char *out);

}  // namespace varnet

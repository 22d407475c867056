#include "identity/hardware_ids.h"

#include "identity/name_uuid.h"
#include "identity/text_range.h"

namespace varnet {
namespace {

constexpr const char *kPartNames[kHardwareIdPartCount] = {
    "Manufacturer",     "Family",           "ProductName",
    "ProductSku",       "BiosVendor",       "BiosVersion",
    "BiosMajorRelease", "BiosMinorRelease", "BaseboardManufacturer",
    "BaseboardProduct", "EnclosureKind"};

constexpr HardwareIdRecipe kRecipes[kHardwareIdCount] = {
    {8,
     {kManufacturer, kFamily, kProductName, kProductSku, kBiosVendor, kBiosVersion,
      kBiosMajorRelease, kBiosMinorRelease}},
    {7,
     {kManufacturer, kFamily, kProductName, kBiosVendor, kBiosVersion, kBiosMajorRelease,
      kBiosMinorRelease}},
    {6,
     {kManufacturer, kProductName, kBiosVendor, kBiosVersion, kBiosMajorRelease,
      kBiosMinorRelease}},
    {6,
     {kManufacturer, kFamily, kProductName, kProductSku, kBaseboardManufacturer,
      kBaseboardProduct}},
    {4, {kManufacturer, kFamily, kProductName, kProductSku}},
    {3, {kManufacturer, kFamily, kProductName}},
    {4, {kManufacturer, kProductSku, kBaseboardManufacturer, kBaseboardProduct}},
    {2, {kManufacturer, kProductSku}},
    {4, {kManufacturer, kProductName, kBaseboardManufacturer, kBaseboardProduct}},
    {2, {kManufacturer, kProductName}},
    {4, {kManufacturer, kFamily, kBaseboardManufacturer, kBaseboardProduct}},
    {2, {kManufacturer, kFamily}},
    {2, {kManufacturer, kEnclosureKind}},
    {3, {kManufacturer, kBaseboardManufacturer, kBaseboardProduct}},
    {1, {kManufacturer}},
};

// The namespace of the IDs, 70ffd812-4c7f-4c7d-0000-000000000000, in the
// byte order in which it is hashed.
constexpr std::uint8_t kNamespace[16] = {0x70, 0xff, 0xd8, 0x12, 0x4c, 0x7f, 0x4c, 0x7d};

// The white space that fwupd cuts off a text's end: GLib's, which leaves
// out the vertical tab.
bool TrailsOff(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\f' || unit == u'\r';
}

// What is hashed of a part: a text without the white space that ends it
// and the spaces that lead it, then without its leading zeros, as Windows
// hashes "0DVT6M" as "DVT6M" and fwupd trims; a release byte, chassis type
// or a device tree's text as it is.
TextRange HashedText(const HardwareIdParts &parts, HardwareIdPart part) {
  const WideText &value = parts.values[part];
  TextRange text = {value.data(), value.size()};
  if (part == kBiosMajorRelease || part == kBiosMinorRelease || part == kEnclosureKind ||
      parts.asGiven[part])
    return text;
  while (text.count != 0 && TrailsOff(text.units[text.count - 1])) --text.count;
  while (text.count != 0 && text.units[0] == u' ') ++text.units, --text.count;
  while (text.count != 0 && text.units[0] == u'0') ++text.units, --text.count;
  return text;
}

// UTF-16LE, whatever the machine's own byte order.
void HashUnits(NameUuid &uuid, TextRange text) {
  std::uint8_t bytes[64];
  while (text.count != 0) {
    const std::size_t take = text.count < sizeof bytes / 2 ? text.count : sizeof bytes / 2;
    for (std::size_t i = 0; i < take; ++i) {
      bytes[2 * i] = static_cast<std::uint8_t>(text.units[i]);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(text.units[i] >> 8);
    }
    uuid.Add(bytes, 2 * take);
    text.units += take, text.count -= take;
  }
}

}  // namespace

const char *HardwareIdPartName(std::size_t part) {
  return part < kHardwareIdPartCount ? kPartNames[part] : "";
}

const HardwareIdRecipe &HardwareIdRecipeOf(std::size_t id) { return kRecipes[id]; }

std::size_t MissingHardwareIdPart(const HardwareIdParts &parts, std::size_t id) {
  const HardwareIdRecipe &recipe = kRecipes[id];
  for (std::size_t i = 0; i < recipe.count; ++i) {
    if (!parts.present[recipe.parts[i]]) return recipe.parts[i];
  }
  return kHardwareIdPartCount;
}

bool HasEmptyName(const HardwareIdParts &parts, std::size_t id) {
  const HardwareIdRecipe &recipe = kRecipes[id];
  return recipe.count == 1 && HashedText(parts, recipe.parts[0]).empty();
}

std::size_t FormatHardwareId(const HardwareIdParts &parts, std::size_t id, char *out) {
  if (MissingHardwareIdPart(parts, id) != kHardwareIdPartCount || HasEmptyName(parts, id)) return 0;
  NameUuid uuid(kNamespace);
  const HardwareIdRecipe &recipe = kRecipes[id];
  for (std::size_t i = 0; i < recipe.count; ++i) {
    if (i != 0) uuid.Add("&", 2);  // '&' in UTF-16LE: the literal's NUL is its high byte
    HashUnits(uuid, HashedText(parts, recipe.parts[i]));
  }
  return uuid.Finish(out);
}

}  // namespace varnet

#include "identity/hardware_ids.h"

#include "identity/sha1.h"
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

// What is hashed of a part: a text trimmed, then without its leading zeros,
// as Windows hashes "0DVT6M" as "DVT6M"; a release byte or chassis type as
// it is.
TextRange HashedText(const HardwareIdParts &parts, HardwareIdPart part) {
  const WideText &value = parts.values[part];
  TextRange text = {value.data(), value.size()};
  if (part == kBiosMajorRelease || part == kBiosMinorRelease || part == kEnclosureKind) return text;
  text = Trim(text);
  while (text.count != 0 && text.units[0] == u'0') ++text.units, --text.count;
  return text;
}

// UTF-16LE, whatever the machine's own byte order.
void HashUnits(Sha1 &sha1, TextRange text) {
  std::uint8_t bytes[64];
  while (text.count != 0) {
    const std::size_t take = text.count < sizeof bytes / 2 ? text.count : sizeof bytes / 2;
    for (std::size_t i = 0; i < take; ++i) {
      bytes[2 * i] = static_cast<std::uint8_t>(text.units[i]);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(text.units[i] >> 8);
    }
    sha1.Update(bytes, 2 * take);
    text.units += take, text.count -= take;
  }
}

// 8-4-4-4-12 of the digest's first 16 bytes, marked as version 5, variant 1.
std::size_t FormatUuid5(std::uint8_t (&digest)[20], char *out) {
  digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0F) | 0x50);
  digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3F) | 0x80);
  static const char kDigits[] = "0123456789abcdef";
  std::size_t length = 0;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out[length++] = '-';
    out[length++] = kDigits[digest[i] >> 4];
    out[length++] = kDigits[digest[i] & 15];
  }
  return length;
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

std::size_t FormatHardwareId(const HardwareIdParts &parts, std::size_t id, char *out) {
  if (MissingHardwareIdPart(parts, id) != kHardwareIdPartCount) return 0;
  Sha1 sha1;
  sha1.Update(kNamespace, sizeof kNamespace);
  const HardwareIdRecipe &recipe = kRecipes[id];
  for (std::size_t i = 0; i < recipe.count; ++i) {
    if (i != 0) sha1.Update("&", 2);  // '&' in UTF-16LE: the literal's NUL is its high byte
    HashUnits(sha1, HashedText(parts, recipe.parts[i]));
  }
  std::uint8_t digest[20];
  sha1.Finish(digest);
  return FormatUuid5(digest, out);
}

}  // namespace varnet

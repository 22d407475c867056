// Decoders for Baseboard (type 2), Chassis (type 3) and OEM Strings (type 11).
#include "smbios/smbios_info.h"
#include "smbios/smbios_text.h"

namespace varnet {

bool SmbiosInfo::ParseBaseboardInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  StoreText(s.StringAt(0x04), boardManufacturer);
  StoreText(s.StringAt(0x05), boardProduct);
  StoreText(s.StringAt(0x06), boardVersion);
  StoreText(s.StringAt(0x07), boardSerialNumber);
  StoreText(s.StringAt(0x08), boardAssetTag);
  if (s.formattedLength > 0x08) StoreText(s.StringAt(0x0A), boardLocationInChassis);
  return true;
}

bool SmbiosInfo::ParseChassisInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  chassisType = s.Byte(0x05);  // bit 7, the lock flag, stays in
  // The SKU number follows the contained elements: count at 0x13, size at 0x14.
  const std::size_t skuOffset = 0x15 + std::size_t{s.Byte(0x13)} * s.Byte(0x14);
  StoreText(s.StringAt(0x04), chassisManufacturer);
  StoreText(s.StringAt(0x06), chassisVersion);
  StoreText(s.StringAt(0x07), chassisSerialNumber);
  StoreText(s.StringAt(0x08), chassisAssetTag);
  StoreText(s.StringAt(skuOffset), chassisSkuNumber);
  return true;
}

bool SmbiosInfo::ParseOemStrings(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  WideText *const fields[] = {&oemString1, &oemString2, &oemString3, &oemString4};
  // A longer set still begins with the strings the record keeps: servers
  // list a dozen, the maker's name first.
  const std::uint8_t count = s.Byte(0x04) < 4 ? s.Byte(0x04) : 4;
  if (count < 1) return false;
  const char *set = reinterpret_cast<const char *>(s.bytes + s.formattedLength);
  for (std::uint8_t number = count; number >= 1; --number) {
    StoreText(GetSmbiosString(set, s.stringSetSize, number), *fields[number - 1]);
  }
  return true;
}

}  // namespace varnet

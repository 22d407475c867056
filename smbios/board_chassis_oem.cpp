// Decoders for Baseboard (type 2), Chassis (type 3) and OEM Strings (type 11).
#include "smbios/smbios_info.h"
#include "smbios/smbios_text.h"

namespace varnet {

bool SmbiosInfo::ParseBaseboardInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  TakeText(s, 0x04, boardManufacturer);
  TakeText(s, 0x05, boardProduct);
  TakeText(s, 0x06, boardVersion);
  TakeText(s, 0x07, boardSerialNumber);
  TakeText(s, 0x08, boardAssetTag);
  TakeText(s, 0x0A, boardLocationInChassis);
  return true;
}

bool SmbiosInfo::ParseChassisInfo(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  if (Gives(s, 0x05, 0x06)) chassisType = s.Byte(0x05);  // bit 7, the lock flag, stays in
  TakeText(s, 0x04, chassisManufacturer);
  TakeText(s, 0x06, chassisVersion);
  TakeText(s, 0x07, chassisSerialNumber);
  TakeText(s, 0x08, chassisAssetTag);
  // The SKU number follows the contained elements: count at 0x13, size at 0x14.
  const std::size_t skuOffset = 0x15 + std::size_t{s.Byte(0x13)} * s.Byte(0x14);
  if (Gives(s, kChassisSkuBit, skuOffset + 1)) StoreText(s.StringAt(skuOffset), chassisSkuNumber);
  return true;
}

bool SmbiosInfo::ParseOemStrings(const SmbiosStructure *structure) {
  if (structure == nullptr) return false;
  const SmbiosStructure &s = *structure;
  WideText *const fields[] = {&oemString1, &oemString2, &oemString3, &oemString4};
  // A longer set still begins with the strings the record keeps: servers
  // list a dozen, the maker's name first. The first structure that has a
  // string gives all four.
  const std::uint8_t count = s.Byte(0x04) < 4 ? s.Byte(0x04) : 4;
  if (count < 1 || !Gives(s, 0, 0x05)) return false;
  const char *set = reinterpret_cast<const char *>(s.bytes + s.formattedLength);
  for (std::uint8_t number = count; number >= 1; --number) {
    StoreText(GetSmbiosString(set, s.stringSetSize, number), *fields[number - 1]);
  }
  return true;
}

}  // namespace varnet

// The device record: what the SMBIOS table says about this computer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/wide_text.h"
#include "smbios/table_walk.h"

namespace varnet {

class SmbiosInfo {
 public:
  // Reads the platform's firmware table; the record stays empty without one.
  SmbiosInfo();
  // Decodes a table in the raw layout: 8-byte header, then the structures.
  SmbiosInfo(const std::uint8_t *rawTable, std::size_t size);
  // Out of line: one copy of the texts' release, not one in each caller.
  ~SmbiosInfo();
  SmbiosInfo(const SmbiosInfo &) = delete;
  SmbiosInfo &operator=(const SmbiosInfo &) = delete;

  // Decoders for one structure each; false for a null structure. Each
  // field comes from the first structure of its type that holds it, as the
  // kernel fills its id files: a later structure fills only what no earlier
  // one held (an option ROM's BIOS structure, a dock's chassis).
  bool ParseBiosInfo(const SmbiosStructure *structure);
  bool ParseSystemInfo(const SmbiosStructure *structure);
  bool ParseBaseboardInfo(const SmbiosStructure *structure);
  bool ParseChassisInfo(const SmbiosStructure *structure);
  bool ParseOemStrings(const SmbiosStructure *structure);

  std::int32_t smbiosMajorVersion = 0;
  std::int32_t smbiosMinorVersion = 0;
  std::int32_t dmiRevision = 0;
  WideText biosVendor;
  WideText biosVersion;
  WideText biosReleaseDate;
  WideText biosRelease;
  WideText ecFirmwareRelease;
  WideText systemManufacturer;
  WideText systemProductName;
  WideText systemVersion;
  WideText systemSerialNumber;
  std::uint8_t systemUuid[16] = {};
  WideText systemSkuNumber;
  WideText systemFamily;
  WideText boardManufacturer;
  WideText boardProduct;
  WideText boardVersion;
  WideText boardSerialNumber;
  WideText boardAssetTag;
  WideText boardLocationInChassis;
  WideText chassisManufacturer;
  std::uint8_t chassisType = 0;
  WideText chassisVersion;
  WideText chassisSerialNumber;
  WideText chassisAssetTag;
  WideText chassisSkuNumber;
  WideText oemString1;
  WideText oemString2;
  WideText oemString3;
  WideText oemString4;

  // Where the table came from; not settled when reading it failed in a way
  // that may pass, so that asking again may find it, or when memory was short
  // for one of its texts, so that asking again may store it.
  TableSource source = TableSource::kNone;
  bool settled = true;
  // Whether the system structure that gave systemUuid held all of it: one
  // that ends inside the UUID leaves zeros for the bytes it lacks.
  bool systemUuidWhole = false;

 private:
  // Whether `s` gives the field numbered `bit` of its type, which takes
  // its first `end` bytes: when no earlier structure of the type settled
  // it. A field that `settles` is then settled; one that does not (a
  // release of FF FF, a UUID not whole or not set) stays open to a later
  // structure, as the kernel leaves it.
  bool Gives(const SmbiosStructure &s, unsigned bit, std::size_t end, bool settles = true);
  // The string at `offset` into `field`, when `s` gives it.
  void TakeText(const SmbiosStructure &s, std::size_t offset, WideText &field);
  void StoreText(std::string_view text, WideText &field);
  void DecodeRawTable(const std::uint8_t *rawTable, std::size_t size);
  void Dispatch(const SmbiosStructure &structure);

  // The chassis SKU's bit: its offset varies, past the other fields'.
  static constexpr unsigned kChassisSkuBit = 31;
  // For types 0, 1, 2, 3 and 11, a bit for each field that is settled.
  std::uint32_t settledFields[5] = {};
};

}  // namespace varnet

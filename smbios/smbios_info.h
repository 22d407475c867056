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

  // Decoders for one structure each; false for a null structure.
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
  void StoreText(std::string_view text, WideText &field);
  void DecodeRawTable(const std::uint8_t *rawTable, std::size_t size);
  void Dispatch(const SmbiosStructure &structure);
};

}  // namespace varnet

// The record's fields by name, in declaration order, for programs that show
// or compare whole records (the host tool, the tests) and for the lookup of
// a field by its name, which is worked out from this table as it compiles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "smbios/smbios_info.h"

namespace varnet {

// One named field of SmbiosInfo. `kind` tells which of the three member pointers is set; test it
// before use, as the others are null. A value is then reached through a record, as in
// info.*field.number.
struct RecordField {
  // kUuid is the one kind with no member pointer, so code that walks the table needs a case of its
  // own for it.
  enum class Kind { kNumber, kByte, kText, kUuid };
  const char *name;
  // Length without the NUL, kept so that a name can be compared without measuring it first.
  std::size_t nameLength;
  Kind kind;
  // Pointers to members, not to data: they hold no address within a particular record, so one
  // constant table serves every SmbiosInfo.
  std::int32_t SmbiosInfo::*number;
  std::uint8_t SmbiosInfo::*byte;
  WideText SmbiosInfo::*text;
};

namespace record_field {

// Taking the name as an array reference lets the compiler deduce its length: "dmiRevision" has N =
// 12 and so a nameLength of 11.
template <std::size_t N>
constexpr RecordField Number(const char (&name)[N], std::int32_t SmbiosInfo::*field) {
  return {name, N - 1, RecordField::Kind::kNumber, field, nullptr, nullptr};
}
// For members one byte wide, such as chassisType; the parameter type rejects a member of another
// type.
template <std::size_t N>
constexpr RecordField Byte(const char (&name)[N], std::uint8_t SmbiosInfo::*field) {
  return {name, N - 1, RecordField::Kind::kByte, nullptr, field, nullptr};
}
// The pointer leads to the WideText itself, so a reader gets the text and its size from the record
// without a copy here.
template <std::size_t N>
constexpr RecordField Text(const char (&name)[N], WideText SmbiosInfo::*field) {
  return {name, N - 1, RecordField::Kind::kText, nullptr, nullptr, field};
}
// Leaves all three pointers null, so readers must go to the record's UUID by kind.
template <std::size_t N>
constexpr RecordField Uuid(const char (&name)[N]) {
  return {name, N - 1, RecordField::Kind::kUuid, nullptr, nullptr, nullptr};
}

}  // namespace record_field

// `inline` gives the program one shared table although many sources may include this header, and
// `constexpr` lets names be looked up while compiling. A new record field needs an entry here, at
// its place in the declaration order, with the name spelled like the member.
inline constexpr RecordField kRecordFields[] = {
    record_field::Number("smbiosMajorVersion", &SmbiosInfo::smbiosMajorVersion),
    record_field::Number("smbiosMinorVersion", &SmbiosInfo::smbiosMinorVersion),
    record_field::Number("dmiRevision", &SmbiosInfo::dmiRevision),
    record_field::Text("biosVendor", &SmbiosInfo::biosVendor),
    record_field::Text("biosVersion", &SmbiosInfo::biosVersion),
    record_field::Text("biosReleaseDate", &SmbiosInfo::biosReleaseDate),
    record_field::Text("biosRelease", &SmbiosInfo::biosRelease),
    record_field::Text("ecFirmwareRelease", &SmbiosInfo::ecFirmwareRelease),
    record_field::Text("systemManufacturer", &SmbiosInfo::systemManufacturer),
    record_field::Text("systemProductName", &SmbiosInfo::systemProductName),
    record_field::Text("systemVersion", &SmbiosInfo::systemVersion),
    record_field::Text("systemSerialNumber", &SmbiosInfo::systemSerialNumber),
    record_field::Uuid("systemUuid"),
    record_field::Text("systemSkuNumber", &SmbiosInfo::systemSkuNumber),
    record_field::Text("systemFamily", &SmbiosInfo::systemFamily),
    record_field::Text("boardManufacturer", &SmbiosInfo::boardManufacturer),
    record_field::Text("boardProduct", &SmbiosInfo::boardProduct),
    record_field::Text("boardVersion", &SmbiosInfo::boardVersion),
    record_field::Text("boardSerialNumber", &SmbiosInfo::boardSerialNumber),
    record_field::Text("boardAssetTag", &SmbiosInfo::boardAssetTag),
    record_field::Text("boardLocationInChassis", &SmbiosInfo::boardLocationInChassis),
    record_field::Text("chassisManufacturer", &SmbiosInfo::chassisManufacturer),
    record_field::Byte("chassisType", &SmbiosInfo::chassisType),
    record_field::Text("chassisVersion", &SmbiosInfo::chassisVersion),
    record_field::Text("chassisSerialNumber", &SmbiosInfo::chassisSerialNumber),
    record_field::Text("chassisAssetTag", &SmbiosInfo::chassisAssetTag),
    record_field::Text("chassisSkuNumber", &SmbiosInfo::chassisSkuNumber),
    record_field::Text("oemString1", &SmbiosInfo::oemString1),
    record_field::Text("oemString2", &SmbiosInfo::oemString2),
    record_field::Text("oemString3", &SmbiosInfo::oemString3),
    record_field::Text("oemString4", &SmbiosInfo::oemString4),
};

// Derived from the list, 31 entries as it stands, so that adding a field adjusts the count by
// itself.
constexpr std::size_t kRecordFieldCount = sizeof kRecordFields / sizeof kRecordFields[0];

}  // namespace varnet

// The record's fields by name, in declaration order, for programs that show
// or compare whole records (the host tool, the tests) and for the lookup of
// a field by its name, which is worked out from this table as it compiles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "smbios/smbios_info.h"

namespace varnet {

// A field's name, what it holds, and the one member that holds it (the
// member of `kind`; the UUID is SmbiosInfo::systemUuid).
struct RecordField {
  enum class Kind : std::uint8_t { kNumber, kByte, kText, kUuid };
  const char *name;
  union {
    std::int32_t SmbiosInfo::*number;
    std::uint8_t SmbiosInfo::*byte;
    WideText SmbiosInfo::*text;
  };
  Kind kind;

  constexpr RecordField(const char *n, std::int32_t SmbiosInfo::*field)
      : name(n), number(field), kind(Kind::kNumber) {}
  constexpr RecordField(const char *n, std::uint8_t SmbiosInfo::*field)
      : name(n), byte(field), kind(Kind::kByte) {}
  constexpr RecordField(const char *n, WideText SmbiosInfo::*field)
      : name(n), text(field), kind(Kind::kText) {}
  constexpr explicit RecordField(const char *n) : name(n), text(nullptr), kind(Kind::kUuid) {}
  // The text member; null for a field that is no text.
  constexpr WideText SmbiosInfo::*TextMember() const {
    return kind == Kind::kText ? text : nullptr;
  }
};

namespace record_field {

constexpr RecordField Number(const char *name, std::int32_t SmbiosInfo::*field) {
  return {name, field};
}
constexpr RecordField Byte(const char *name, std::uint8_t SmbiosInfo::*field) {
  return {name, field};
}
constexpr RecordField Text(const char *name, WideText SmbiosInfo::*field) { return {name, field}; }
constexpr RecordField Uuid(const char *name) { return RecordField(name); }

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

// A field's kind and member without its name: what the library reads as it
// writes a field, so that the names stay out of its data.
struct RecordMember {
  union {
    std::int32_t SmbiosInfo::*number;
    std::uint8_t SmbiosInfo::*byte;
    WideText SmbiosInfo::*text;
  };
  RecordField::Kind kind;

  constexpr explicit RecordMember(const RecordField &f)
      : RecordMember(f.kind == RecordField::Kind::kNumber ? RecordMember(f.number)
                     : f.kind == RecordField::Kind::kByte ? RecordMember(f.byte)
                     : f.kind == RecordField::Kind::kText ? RecordMember(f.text, f.kind)
                                                          : RecordMember(nullptr, f.kind)) {}

 private:
  constexpr explicit RecordMember(std::int32_t SmbiosInfo::*n)
      : number(n), kind(RecordField::Kind::kNumber) {}
  constexpr explicit RecordMember(std::uint8_t SmbiosInfo::*b)
      : byte(b), kind(RecordField::Kind::kByte) {}
  constexpr RecordMember(WideText SmbiosInfo::*t, RecordField::Kind k) : text(t), kind(k) {}
};

template <std::size_t... I>
constexpr auto MakeRecordMembers(std::index_sequence<I...>) {
  return std::array<RecordMember, sizeof...(I)>{RecordMember(kRecordFields[I])...};
}

inline constexpr auto kRecordMembers =
    MakeRecordMembers(std::make_index_sequence<kRecordFieldCount>());

}  // namespace varnet

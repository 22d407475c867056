/*
 * Lists the members of SmbiosInfo as a compile-time table that pairs each name with a way to reach
 * its value. The small helpers turn a string literal and a member pointer into an entry, setting
 * the kind that matches the pointer's type and leaving the other pointers null.
 */
#include "smbios/record_fields.h"

namespace varnet {
namespace {

using Kind = RecordField::Kind;

// N is deduced from the literal and counts its NUL, so "biosVendor" has N = 11 and a nameLength of
// 10.
template <std::size_t N>
constexpr RecordField Number(const char (&name)[N], std::int32_t SmbiosInfo::*field) {
  return {name, N - 1, Kind::kNumber, field, nullptr, nullptr};
}
// The parameter type ties the kind to the member: passing a text or 32-bit member here does not
// compile.
template <std::size_t N>
constexpr RecordField Byte(const char (&name)[N], std::uint8_t SmbiosInfo::*field) {
  return {name, N - 1, Kind::kByte, nullptr, field, nullptr};
}
template <std::size_t N>
constexpr RecordField Text(const char (&name)[N], WideText SmbiosInfo::*field) {
  return {name, N - 1, Kind::kText, nullptr, nullptr, field};
}
// Takes no member pointer: the kind alone tells a reader of the table that the value is the UUID.
template <std::size_t N>
constexpr RecordField Uuid(const char (&name)[N]) {
  return {name, N - 1, Kind::kUuid, nullptr, nullptr, nullptr};
}

}  // namespace

// Nothing checks that a name matches the member beside it, so both have to be changed together.
constexpr RecordField kRecordFields[kRecordFieldCount] = {
    Number("smbiosMajorVersion", &SmbiosInfo::smbiosMajorVersion),
    Number("smbiosMinorVersion", &SmbiosInfo::smbiosMinorVersion),
    Number("dmiRevision", &SmbiosInfo::dmiRevision),
    Text("biosVendor", &SmbiosInfo::biosVendor),
    Text("biosVersion", &SmbiosInfo::biosVersion),
    Text("biosReleaseDate", &SmbiosInfo::biosReleaseDate),
    Text("biosRelease", &SmbiosInfo::biosRelease),
    Text("ecFirmwareRelease", &SmbiosInfo::ecFirmwareRelease),
    Text("systemManufacturer", &SmbiosInfo::systemManufacturer),
    Text("systemProductName", &SmbiosInfo::systemProductName),
    Text("systemVersion", &SmbiosInfo::systemVersion),
    Text("systemSerialNumber", &SmbiosInfo::systemSerialNumber),
    Uuid("systemUuid"),
    Text("systemSkuNumber", &SmbiosInfo::systemSkuNumber),
    Text("systemFamily", &SmbiosInfo::systemFamily),
    Text("boardManufacturer", &SmbiosInfo::boardManufacturer),
    Text("boardProduct", &SmbiosInfo::boardProduct),
    Text("boardVersion", &SmbiosInfo::boardVersion),
    Text("boardSerialNumber", &SmbiosInfo::boardSerialNumber),
    Text("boardAssetTag", &SmbiosInfo::boardAssetTag),
    Text("boardLocationInChassis", &SmbiosInfo::boardLocationInChassis),
    Text("chassisManufacturer", &SmbiosInfo::chassisManufacturer),
    Byte("chassisType", &SmbiosInfo::chassisType),
    Text("chassisVersion", &SmbiosInfo::chassisVersion),
    Text("chassisSerialNumber", &SmbiosInfo::chassisSerialNumber),
    Text("chassisAssetTag", &SmbiosInfo::chassisAssetTag),
    Text("chassisSkuNumber", &SmbiosInfo::chassisSkuNumber),
    Text("oemString1", &SmbiosInfo::oemString1),
    Text("oemString2", &SmbiosInfo::oemString2),
    Text("oemString3", &SmbiosInfo::oemString3),
    Text("oemString4", &SmbiosInfo::oemString4),
};

// Too few initializers leave the last entries zeroed, with a null name, which this catches; too
// many do not compile by themselves.
static_assert(kRecordFields[kRecordFieldCount - 1].name != nullptr, "a field is missing");

}  // namespace varnet

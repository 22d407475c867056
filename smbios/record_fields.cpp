#include "smbios/record_fields.h"

namespace varnet {

using Kind = RecordField::Kind;

const RecordField kRecordFields[] = {
    {"smbiosMajorVersion", Kind::kNumber, &SmbiosInfo::smbiosMajorVersion, nullptr, nullptr},
    {"smbiosMinorVersion", Kind::kNumber, &SmbiosInfo::smbiosMinorVersion, nullptr, nullptr},
    {"dmiRevision", Kind::kNumber, &SmbiosInfo::dmiRevision, nullptr, nullptr},
    {"biosVendor", Kind::kText, nullptr, nullptr, &SmbiosInfo::biosVendor},
    {"biosVersion", Kind::kText, nullptr, nullptr, &SmbiosInfo::biosVersion},
    {"biosReleaseDate", Kind::kText, nullptr, nullptr, &SmbiosInfo::biosReleaseDate},
    {"biosRelease", Kind::kText, nullptr, nullptr, &SmbiosInfo::biosRelease},
    {"ecFirmwareRelease", Kind::kText, nullptr, nullptr, &SmbiosInfo::ecFirmwareRelease},
    {"systemManufacturer", Kind::kText, nullptr, nullptr, &SmbiosInfo::systemManufacturer},
    {"systemProductName", Kind::kText, nullptr, nullptr, &SmbiosInfo::systemProductName},
    {"systemVersion", Kind::kText, nullptr, nullptr, &SmbiosInfo::systemVersion},
    {"systemSerialNumber", Kind::kText, nullptr, nullptr, &SmbiosInfo::systemSerialNumber},
    {"systemUuid", Kind::kUuid, nullptr, nullptr, nullptr},
    {"systemSkuNumber", Kind::kText, nullptr, nullptr, &SmbiosInfo::systemSkuNumber},
    {"systemFamily", Kind::kText, nullptr, nullptr, &SmbiosInfo::systemFamily},
    {"boardManufacturer", Kind::kText, nullptr, nullptr, &SmbiosInfo::boardManufacturer},
    {"boardProduct", Kind::kText, nullptr, nullptr, &SmbiosInfo::boardProduct},
    {"boardVersion", Kind::kText, nullptr, nullptr, &SmbiosInfo::boardVersion},
    {"boardSerialNumber", Kind::kText, nullptr, nullptr, &SmbiosInfo::boardSerialNumber},
    {"boardAssetTag", Kind::kText, nullptr, nullptr, &SmbiosInfo::boardAssetTag},
    {"boardLocationInChassis", Kind::kText, nullptr, nullptr, &SmbiosInfo::boardLocationInChassis},
    {"chassisManufacturer", Kind::kText, nullptr, nullptr, &SmbiosInfo::chassisManufacturer},
    {"chassisType", Kind::kByte, nullptr, &SmbiosInfo::chassisType, nullptr},
    {"chassisVersion", Kind::kText, nullptr, nullptr, &SmbiosInfo::chassisVersion},
    {"chassisSerialNumber", Kind::kText, nullptr, nullptr, &SmbiosInfo::chassisSerialNumber},
    {"chassisAssetTag", Kind::kText, nullptr, nullptr, &SmbiosInfo::chassisAssetTag},
    {"chassisSkuNumber", Kind::kText, nullptr, nullptr, &SmbiosInfo::chassisSkuNumber},
    {"oemString1", Kind::kText, nullptr, nullptr, &SmbiosInfo::oemString1},
    {"oemString2", Kind::kText, nullptr, nullptr, &SmbiosInfo::oemString2},
    {"oemString3", Kind::kText, nullptr, nullptr, &SmbiosInfo::oemString3},
    {"oemString4", Kind::kText, nullptr, nullptr, &SmbiosInfo::oemString4},
};

const std::size_t kRecordFieldCount = sizeof kRecordFields / sizeof kRecordFields[0];

}  // namespace varnet

// Before Vista (no GetSystemFirmwareTable), the SMBIOS driver keeps the table
// in the registry, in the same raw layout as the 'RSMB' table.
#pragma once

#include "platform/platform.h"

namespace varnet {

constexpr const wchar_t *kSmbiosRegistryKey =
    L"SYSTEM\\CurrentControlSet\\Services\\mssmbios\\Data";
constexpr const wchar_t *kSmbiosRegistryValue = L"SMBiosData";

// The REG_BINARY value `value` of HKLM\`key`, read-only and bounded by the
// value's size. A missing key or value, another type, or fewer than 8 bytes
// is no table.
FirmwareTable ReadRegistryTable(const wchar_t *key, const wchar_t *value);

}  // namespace varnet

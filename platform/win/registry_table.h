// Before Vista (no GetSystemFirmwareTable), the SMBIOS driver keeps the table
// in the registry, in the same raw layout as the 'RSMB' table.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace varnet {

constexpr const wchar_t *kSmbiosRegistryKey =
    L"SYSTEM\\CurrentControlSet\\Services\\mssmbios\\Data";
constexpr const wchar_t *kSmbiosRegistryValue = L"SMBiosData";

// Shaped like RegQueryValueExW, so that tests can script its failures.
using RegistryQueryFunction = LONG(WINAPI *)(HKEY key, const wchar_t *value, DWORD *reserved,
                                             DWORD *type, BYTE *data, DWORD *size);

// The REG_BINARY value `value` of HKLM\`key`, read-only and bounded by the
// value's size. A missing key or value, another type, or fewer than 8 bytes
// is no table; the system short of memory is a failure that may pass.
FirmwareTable ReadRegistryTable(const wchar_t *key, const wchar_t *value,
                                RegistryQueryFunction query = RegQueryValueExW);

}  // namespace varnet

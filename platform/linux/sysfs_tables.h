// Linux exposes the SMBIOS structures as <folder>/DMI and the entry point
// that carries their version as <folder>/smbios_entry_point.
#pragma once

#include <cstdint>

namespace varnet {

constexpr const char *kSysfsTablesFolder = "/sys/firmware/dmi/tables";

// Behaves like GetSystemFirmwareTable for 'RSMB': without a buffer, the size
// the raw table needs; with one, fills it (header, then as much of DMI as
// fits) and answers the bytes written. 0 when DMI can't be read.
std::uint32_t ReadSysfsTable(const char *folder, void *buffer, std::uint32_t size);

}  // namespace varnet

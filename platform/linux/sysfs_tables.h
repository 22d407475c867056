// Linux exposes the SMBIOS structures as <folder>/DMI and the entry point
// that carries their version as <folder>/smbios_entry_point.
#pragma once

#include "platform/platform.h"
#include "platform/raw_table.h"

namespace varnet {

constexpr const char *kSysfsTablesFolder = "/sys/firmware/dmi/tables";

// DMI in the raw layout, its header from the entry point (versions 0 when
// that is missing). No table when DMI is missing, unreadable or empty. In
// `room` (kTableRoomSize bytes) when the table fits it; without a room, or
// when it does not fit, from std::malloc.
FirmwareTable ReadSysfsTable(const char *folder, std::uint8_t *room = nullptr);

// The versions that <folder>/smbios_entry_point gives: 0 on success, or the
// errno of the failure (the versions are then 0).
int ReadSysfsVersion(const char *folder, SmbiosVersion *version);

}  // namespace varnet

// The identity fields' inputs, whatever described the computer: its maker
// and model as a person names them, what kind of computer it is, the
// hypervisor, the hardware IDs' parts, and where they all came from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "identity/hardware_ids.h"
#include "identity/text_range.h"
#include "platform/platform.h"
#include "smbios/smbios_info.h"

namespace varnet {

enum class IdentitySource : std::uint8_t { kNone, kTable, kIdFiles, kRegistry, kDeviceTree };

// Texts that the filler's inputs own: they live as long as those do.
struct ComputerIdentity {
  TextRange maker;
  TextRange model;
  const char *kind = "";            // a chassis word ("laptop"), or empty
  const char *virtualization = "";  // systemd-detect-virt's word, "none", or empty: nothing read
  const HardwareIdParts *hardwareIdParts = nullptr;  // null: no hardware IDs
  IdentitySource source = IdentitySource::kNone;
};

// A table as it was read: the raw layout, and where it came from.
struct TableBytes {
  const std::uint8_t *raw;
  std::size_t size;
  TableSource source;
};

// The identity of one table, `info` and `parts` read from `table`; with no
// table (a null `raw`), no hypervisor word at all.
ComputerIdentity TableIdentity(const TableBytes &table, const SmbiosInfo &info,
                               const HardwareIdParts &parts);

// A table's source as the identity's.
IdentitySource IdentitySourceOf(TableSource source);

// "table", "id-files", "registry", "devicetree" or "none".
const char *IdentitySourceName(IdentitySource source);

}  // namespace varnet

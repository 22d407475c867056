#include "identity/computer_identity.h"

#include "identity/computer_kind.h"
#include "identity/computer_name.h"
#include "identity/product_lines.h"
#include "identity/table_clues.h"
#include "identity/virtualization.h"

namespace varnet {

// The same order, so that a table's source is its identity's.
static_assert(
    static_cast<int>(IdentitySource::kTable) == static_cast<int>(TableSource::kFirmware) &&
        static_cast<int>(IdentitySource::kIdFiles) == static_cast<int>(TableSource::kIdFiles) &&
        static_cast<int>(IdentitySource::kRegistry) == static_cast<int>(TableSource::kRegistry),
    "an identity source for each table source");

namespace {

// The system's family, trimmed (a placeholder begins no product line).
TextRange Family(const SmbiosInfo &info) {
  return Trim({info.systemFamily.data(), info.systemFamily.size()});
}

}  // namespace

IdentitySource IdentitySourceOf(TableSource source) { return static_cast<IdentitySource>(source); }

ComputerIdentity TableIdentity(const TableBytes &table, const SmbiosInfo &info,
                               const HardwareIdParts &parts) {
  ComputerIdentity identity;
  // The id files hold no BIOS characteristics: the bit cannot be read.
  const bool bitKnown = table.source != TableSource::kIdFiles;
  const TableClues clues = ReadTableClues(table.raw, table.size, bitKnown);
  // With nothing read, nothing says the machine is bare metal.
  identity.virtualization = table.raw != nullptr ? Virtualization(clues) : "";
  const bool virtualMachine = IsVirtualMachine(identity.virtualization);
  identity.maker = ComputerMaker(info);
  if (identity.maker.empty() && virtualMachine)
    identity.maker = HypervisorMaker(identity.virtualization);
  identity.model = ComputerModel(info);
  // A virtual machine, else a product line that firmware mislabels, else
  // what the chassis says.
  const char *line = ProductLineKind(identity.maker, identity.model, Family(info));
  if (virtualMachine)
    identity.kind = "vm";
  else if (*line != 0)
    identity.kind = line;
  else if (clues.haveChassis)
    identity.kind = ChassisKind(clues.chassisType);
  identity.hardwareIdParts = &parts;
  identity.source = IdentitySourceOf(table.source);
  return identity;
}

const char *IdentitySourceName(IdentitySource source) {
  switch (source) {
    case IdentitySource::kTable:
      return "table";
    case IdentitySource::kIdFiles:
      return "id-files";
    case IdentitySource::kRegistry:
      return "registry";
    case IdentitySource::kDeviceTree:
      return "devicetree";
    case IdentitySource::kNone:
      break;
  }
  return "none";
}

}  // namespace varnet

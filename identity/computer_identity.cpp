/*
 * Builds a computer's identity from one table in three forms: its raw bytes, its decoded texts and
 * its hardware ID parts. The raw bytes settle the virtualization word first, since both the kind
 * and the fallback maker depend on it.
 */
#include "identity/computer_identity.h"

#include <cstring>

#include "identity/computer_kind.h"
#include "identity/computer_name.h"
#include "identity/table_clues.h"
#include "identity/virtualization.h"

namespace varnet {
namespace {

// None of these cases gives kDeviceTree; kNone leaves the switch for the final return.
IdentitySource SourceOf(TableSource source) {
  switch (source) {
    case TableSource::kFirmware:
      return IdentitySource::kTable;
    case TableSource::kIdFiles:
      return IdentitySource::kIdFiles;
    case TableSource::kRegistry:
      return IdentitySource::kRegistry;
    case TableSource::kNone:
      break;
  }
  return IdentitySource::kNone;
}

}  // namespace

ComputerIdentity TableIdentity(const TableBytes &table, const SmbiosInfo &info,
                               const HardwareIdParts &parts) {
  ComputerIdentity identity;
  // The id files hold no BIOS characteristics: the bit cannot be read.
  const bool bitKnown = table.source != TableSource::kIdFiles;
  const TableClues clues = ReadTableClues(table.raw, table.size, bitKnown);
  identity.virtualization = Virtualization(clues);
  const bool virtualMachine = std::strcmp(identity.virtualization, "none") != 0;
  // A hypervisor outranks the chassis: a guest with chassis type 0x03 is "vm", not "desktop". With
  // neither, the kind stays empty.
  if (virtualMachine)
    identity.kind = "vm";
  else if (clues.haveChassis)
    identity.kind = ChassisKind(clues.chassisType);
  identity.maker = ComputerMaker(info);
  // Only fills a gap: a maker that the table names is kept, even on a virtual machine.
  if (identity.maker.empty() && virtualMachine)
    identity.maker = HypervisorMaker(identity.virtualization);
  identity.model = ComputerModel(info);
  // Borrowed, not copied, so `parts` must outlive the returned identity.
  identity.hardwareIdParts = &parts;
  identity.source = SourceOf(table.source);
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

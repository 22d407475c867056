#include "identity/computer_identity.h"

#include "identity/computer_name.h"

namespace varnet {
namespace {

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
  identity.maker = ComputerMaker(info);
  identity.model = ComputerModel(info);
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

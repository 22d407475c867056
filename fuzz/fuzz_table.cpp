// Any bytes through the table interface's exports: the open says a table,
// an unknown format or short memory, and nothing else; an opened table
// answers every field as the decoder writes it for the same bytes (the
// record's fields of the header's length of structures, or of none for a
// tree, and the identity of the table or the tree), each within the buffer
// with its NUL; an unknown or null name gives -1 and an empty text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "api/device_fields.h"
#include "api/varnet.h"
#include "identity/tree_identity.h"
#include "platform/flat_tree.h"
#include "platform/little_endian.h"
#include "platform/raw_table.h"

namespace {

using namespace varnet;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Each field of `table` is what WriteDeviceField or WriteIdentityField
// writes for `info` and `identity`.
void CheckFields(const VarnetTable *table, const SmbiosInfo &info,
                 const ComputerIdentity &identity) {
  char got[VARNET_BUFFER_SIZE + 1], want[VARNET_BUFFER_SIZE];
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    got[VARNET_BUFFER_SIZE] = 'x';
    const int length = GetTableField(table, DeviceFieldName(field), got);
    const std::size_t wanted = field < kDeviceFieldCount
                                   ? WriteDeviceField(info, field, want, sizeof want)
                                   : WriteIdentityField(identity, field, want, sizeof want);
    Check(length >= 0 && length < VARNET_BUFFER_SIZE && got[VARNET_BUFFER_SIZE] == 'x');
    Check(static_cast<std::size_t>(length) == wanted && std::memcmp(got, want, wanted + 1) == 0);
  }
  got[0] = 'x';
  Check(GetTableField(table, "no such field", got) == -1 && got[0] == '\0');
  Check(GetTableField(table, nullptr, got) == -1 && got[0] == '\0');
}

// The tree's answers, where it opened as one; false for a tree that should
// not open (a root that runs out of the blob).
bool CheckTree(const VarnetTable *table, const std::uint8_t *data, std::size_t size) {
  DeviceTreeRoot root;
  if (!ReadFlatTreeRoot(data, size, root)) return false;
  TreeNames names;
  HardwareIdParts parts;
  if (table != nullptr && ReadTreeNames(root, names) && AddTreeHardwareIdParts(root, parts)) {
    const SmbiosInfo none(nullptr, 0);
    CheckFields(table, none, RootIdentity(root, names, parts));
  }
  return true;
}

// A saved table's answers: those of the structures its header counts.
void CheckSavedTable(const VarnetTable *table, const std::uint8_t *data) {
  const std::size_t size = kRawHeaderSize + ReadLe32(data + 4);
  SmbiosInfo info(data, size);
  info.source = TableSource::kFirmware;
  HardwareIdParts parts;
  if (table != nullptr && info.settled && ReadHardwareIdParts(data, size, parts))
    CheckFields(table, info, TableIdentity({data, size, TableSource::kFirmware}, info, parts));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  VarnetTable *table = reinterpret_cast<VarnetTable *>(&table);  // overwritten
  const int opened = OpenDeviceTable(data, size, &table);
  Check(opened == VARNET_TABLE_OK || opened == VARNET_TABLE_UNKNOWN_FORMAT ||
        opened == VARNET_TABLE_NO_MEMORY);
  Check((opened == VARNET_TABLE_OK) == (table != nullptr));
  bool known;
  if (IsFlatTree(data, size)) {
    known = CheckTree(table, data, size);
  } else {
    known = size >= kRawHeaderSize && ReadLe32(data + 4) <= size - kRawHeaderSize;
    if (known) CheckSavedTable(table, data);
  }
  Check(known == (opened != VARNET_TABLE_UNKNOWN_FORMAT));
  CloseDeviceTable(table);
  return 0;
}

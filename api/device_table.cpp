#include "api/device_table.h"

#include <cstdlib>
#include <cstring>

#include "identity/tree_identity.h"
#include "platform/flat_tree.h"
#include "platform/little_endian.h"
#include "platform/raw_table.h"

namespace varnet {
namespace {

// A record's size: the texts' places, then their bytes up to the NUL of the
// last (an answer may share the bytes of its field).
template <std::size_t N>
std::size_t RecordBytes(const TextRecord<N> &record) {
  std::size_t end = 0;
  for (const DeviceText &text : record.texts) {
    const std::size_t textEnd = text.offset + text.length + 1u;
    if (textEnd > end) end = textEnd;
  }
  return sizeof record + end;
}

// The record and the identity fields copied into one block, which the two
// made apart are then freed for; null when memory is short.
VarnetTable *Join(DeviceRecord *record, IdentityRecord *identity) {
  VarnetTable *table = nullptr;
  if (record != nullptr && identity != nullptr) {
    const std::size_t recordBytes = RecordBytes(*record);
    const std::size_t identityAt =
        (sizeof(VarnetTable) + recordBytes + alignof(IdentityRecord) - 1) /
        alignof(IdentityRecord) * alignof(IdentityRecord);
    auto *block = static_cast<char *>(std::malloc(identityAt + RecordBytes(*identity)));
    if (block != nullptr) {
      auto *recordCopy = block + sizeof(VarnetTable);
      std::memmove(recordCopy, record, recordBytes);
      std::memmove(block + identityAt, identity, RecordBytes(*identity));
      table = reinterpret_cast<VarnetTable *>(block);
      table->record = reinterpret_cast<const DeviceRecord *>(recordCopy);
      table->identity = reinterpret_cast<const IdentityRecord *>(block + identityAt);
    }
  }
  std::free(record);
  std::free(identity);
  return table;
}

// A table as the machine's firmware would give it: the fields of the
// header's length of structures, the last of each type; the hardware IDs
// from the first.
VarnetTable *OpenSavedTable(const std::uint8_t *raw, std::size_t size) {
  SmbiosInfo info(raw, size);
  info.source = TableSource::kFirmware;
  HardwareIdParts parts;
  if (!info.settled || !ReadHardwareIdParts(raw, size, parts)) return nullptr;
  return Join(MakeDeviceRecord(info),
              MakeIdentityRecord(TableIdentity({raw, size, TableSource::kFirmware}, info, parts)));
}

// A board's tree: no table, so the record's fields are those of none, and
// the identity fields are the tree's.
TableOpening OpenTree(const std::uint8_t *blob, std::size_t size, VarnetTable **table) {
  DeviceTreeRoot root;
  if (!ReadFlatTreeRoot(blob, size, root)) return TableOpening::kUnknownFormat;
  TreeNames names;
  HardwareIdParts parts;
  if (ReadTreeNames(root, names) && AddTreeHardwareIdParts(root, parts)) {
    const SmbiosInfo none(nullptr, 0);
    *table = Join(MakeDeviceRecord(none), MakeIdentityRecord(RootIdentity(root, names, parts)));
  }
  return *table != nullptr ? TableOpening::kOpened : TableOpening::kNoMemory;
}

}  // namespace

TableOpening MakeDeviceTable(const std::uint8_t *bytes, std::size_t size, VarnetTable **table) {
  *table = nullptr;
  if (bytes == nullptr) return TableOpening::kUnknownFormat;
  // A tree is never read as a table, on Windows either, which has no trees.
  if (IsFlatTree(bytes, size))
    return kHasDeviceTree ? OpenTree(bytes, size, table) : TableOpening::kUnknownFormat;
  if (size < kRawHeaderSize || ReadLe32(bytes + 4) > size - kRawHeaderSize)
    return TableOpening::kUnknownFormat;
  *table = OpenSavedTable(bytes, std::size_t{kRawHeaderSize} + ReadLe32(bytes + 4));
  return *table != nullptr ? TableOpening::kOpened : TableOpening::kNoMemory;
}

}  // namespace varnet

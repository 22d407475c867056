// The table interface's exports: a table that the host holds as bytes,
// decoded into a block of the caller's, and its fields answered as
// GetDeviceField answers the machine's.
#define VARNET_BUILDING 1
#include <cstdlib>
#include <cstring>

#include "api/device_table.h"
#include "api/varnet.h"

namespace varnet {
namespace {

template <std::size_t N>
int CopyTableText(const TextRecord<N> &record, std::size_t index, char *buffer) {
  const std::size_t length = record.texts[index].length;
  std::memmove(buffer, record.Text(index), length + 1);
  return static_cast<int>(length);
}

int QueryTableField(const VarnetTable *table, const char *name, char *buffer) {
  const int field = FindDeviceField(name);
  if (field < 0 || table == nullptr) {
    if (buffer != nullptr) buffer[0] = '\0';
    return -1;
  }
  if (buffer == nullptr) return 0;
  const auto index = static_cast<std::size_t>(field);
  if (index < kDeviceFieldCount) return CopyTableText(*table->record, index, buffer);
  return CopyTableText(*table->identity, index - kDeviceFieldCount, buffer);
}

}  // namespace
}  // namespace varnet

extern "C" {

VARNET_API int VARNET_CALL OpenDeviceTable(const void *bytes, size_t size, VarnetTable **table) {
  if (table == nullptr) return VARNET_TABLE_UNKNOWN_FORMAT;
  switch (varnet::MakeDeviceTable(static_cast<const std::uint8_t *>(bytes), size, table)) {
    case varnet::TableOpening::kOpened:
      return VARNET_TABLE_OK;
    case varnet::TableOpening::kNoMemory:
      return VARNET_TABLE_NO_MEMORY;
    default:
      return VARNET_TABLE_UNKNOWN_FORMAT;
  }
}

VARNET_API int VARNET_CALL GetTableField(const VarnetTable *table, const char *name, char *buffer) {
  return varnet::QueryTableField(table, name, buffer);
}

VARNET_API void VARNET_CALL CloseDeviceTable(VarnetTable *table) { std::free(table); }

}  // extern "C"

#include "platform/win/registry_table.h"

#include <windows.h>

#include <cstdlib>

#include "platform/raw_table.h"

namespace varnet {
namespace {

bool IsMemoryShort(LONG status) {
  return status == ERROR_NOT_ENOUGH_MEMORY || status == ERROR_OUTOFMEMORY;
}

// One sized read of the value; false (with the reason) when it is not a
// binary value of at least a header's size, or it changed meanwhile.
bool ReadValue(HKEY key, const wchar_t *value, RegistryQueryFunction query, FirmwareTable *table) {
  DWORD type = 0;
  DWORD size = 0;
  LONG status = query(key, value, nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS || type != REG_BINARY || size < kRawHeaderSize) {
    table->tableError = status != ERROR_SUCCESS ? static_cast<int>(status) : ERROR_INVALID_DATA;
    table->settled = !IsMemoryShort(status);
    return false;
  }
  auto *buffer = static_cast<std::uint8_t *>(std::malloc(size));
  if (buffer == nullptr) {
    table->settled = false;
    return false;
  }
  DWORD got = size;
  status = query(key, value, nullptr, &type, buffer, &got);
  if (status != ERROR_SUCCESS || type != REG_BINARY || got < kRawHeaderSize || got > size) {
    std::free(buffer);
    table->tableError = static_cast<int>(status);
    // The value grew or went away between the two reads.
    table->settled = status != ERROR_MORE_DATA && !IsMemoryShort(status);
    return false;
  }
  table->raw = buffer;
  table->size = got;
  return true;
}

}  // namespace

FirmwareTable ReadRegistryTable(const wchar_t *key, const wchar_t *value,
                                RegistryQueryFunction query) {
  FirmwareTable table;
  HKEY opened = nullptr;
  const LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &opened);
  if (status != ERROR_SUCCESS) {
    table.tableError = static_cast<int>(status);
    table.settled = !IsMemoryShort(status);
    return table;
  }
  if (ReadValue(opened, value, query, &table)) table.source = TableSource::kRegistry;
  RegCloseKey(opened);
  return table;
}

}  // namespace varnet

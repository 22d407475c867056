#include "platform/firmware_function.h"

#include <cstdlib>

namespace varnet {

FirmwareTable FetchThroughFunction(FirmwareTableFunction getTable, LastErrorFunction lastError,
                                   std::uint8_t *room) {
  FirmwareTable table;
  const std::uint32_t needed = getTable(kRsmbProvider, 0, nullptr, 0);
  if (needed == 0) {
    const std::uint32_t error = lastError();
    table.settled = error != kErrorNotEnoughMemory && error != kErrorOutOfMemory;
    return table;
  }
  auto *buffer = room != nullptr && needed <= kTableRoomSize
                     ? room
                     : static_cast<std::uint8_t *>(std::malloc(needed));
  const std::uint32_t written = buffer ? getTable(kRsmbProvider, 0, buffer, needed) : 0;
  // A larger answer means the table grew and nothing was written: the buffer
  // holds no table then. A smaller one is a table that shrank.
  if (written == 0 || written > needed) {
    if (buffer != room) std::free(buffer);
    table.settled = false;
    return table;
  }
  table.raw = buffer;
  table.size = written;
  table.source = TableSource::kFirmware;
  return table;
}

}  // namespace varnet

// Reading a table through a function shaped like Windows'
// GetSystemFirmwareTable; portable, so that tests can script the function.
#pragma once

#include <cstdint>

#include "platform/platform.h"

#if defined(_WIN32) && !defined(_WIN64)
#define VARNET_FIRMWARE_CALL __stdcall
#else
#define VARNET_FIRMWARE_CALL
#endif

namespace varnet {

// With no buffer it answers the size the table needs; with one it fills it
// and answers the bytes written.
using FirmwareTableFunction = std::uint32_t(VARNET_FIRMWARE_CALL *)(std::uint32_t provider,
                                                                    std::uint32_t id, void *buffer,
                                                                    std::uint32_t size);

// The calling thread's last error, as Windows' GetLastError gives it.
using LastErrorFunction = std::uint32_t (*)();

constexpr std::uint32_t kRsmbProvider = 0x52534D42;  // 'RSMB'

// Windows' error codes for a system short of memory.
constexpr std::uint32_t kErrorNotEnoughMemory = 8;
constexpr std::uint32_t kErrorOutOfMemory = 14;

// Size, then fill: into `room` (null, or kTableRoomSize bytes) when the
// table fits it, else onto the heap. Size 0 is "no table", unless the last
// error says memory ran short; that, a failed allocation, a failed fill or a
// table that grew between the calls is a failure that may pass.
FirmwareTable FetchThroughFunction(FirmwareTableFunction getTable, LastErrorFunction lastError,
                                   std::uint8_t *room);

}  // namespace varnet

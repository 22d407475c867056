// The seam between the portable decoder and the operating system. Each
// platform folder implements these; the tests link a fake instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "smbios/wide_text.h"

#if defined(_WIN32)
#define VARNET_FIRMWARE_CALL __stdcall
#else
#define VARNET_FIRMWARE_CALL
#endif

namespace varnet {

// The shape of Windows' GetSystemFirmwareTable: with no buffer it answers the
// size the table needs; with one it fills it and answers the bytes written.
using FirmwareTableFunction = std::uint32_t(VARNET_FIRMWARE_CALL *)(std::uint32_t provider,
                                                                    std::uint32_t id, void *buffer,
                                                                    std::uint32_t size);

constexpr std::uint32_t kRsmbProvider = 0x52534D42;  // 'RSMB'

// Null where the platform has no firmware-table service.
FirmwareTableFunction ResolveFirmwareTableFunction();

// Converts firmware text in the system's narrow encoding into `field`.
// Leaves `field` unchanged on failure; empty text empties it.
void ConvertNarrowText(const char *bytes, std::size_t count, WideText &field);

// Lets another thread run while this one waits for it.
void YieldToOtherThreads();

}  // namespace varnet

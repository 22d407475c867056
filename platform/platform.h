// The seam between the portable decoder and the operating system. Each
// platform folder implements these; the tests link a fake instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/device_tree.h"
#include "platform/wide_text.h"

namespace varnet {

// Where the machine's table came from.
enum class TableSource : std::uint8_t { kNone, kFirmware, kIdFiles, kRegistry };

// The machine's SMBIOS table in the raw layout: 8-byte header, then the
// structures.
struct FirmwareTable {
  std::uint8_t *raw = nullptr;  // in the caller's room, or from std::malloc: FreeFirmwareTable()
  std::size_t size = 0;
  TableSource source = TableSource::kNone;
  // False after a failure that may pass (memory, descriptors, I/O): asking
  // again later may find the table. True for a table and for "there is none".
  bool settled = true;
  // Why the firmware's own table could not be read (errno, or a Windows error
  // code); 0 when it was read or there is no reason to give.
  int tableError = 0;
};

// Room on the caller's stack for a table of up to a page (its header, the
// page and a NUL), which then takes no allocation: most tables are smaller.
constexpr std::size_t kTableRoomSize = 8 + 4096 + 1;

// Reads the machine's table, into `room` (kTableRoomSize bytes) where it
// fits and the platform reads so, or onto the heap. Never blocks on another
// thread.
FirmwareTable FetchFirmwareTable(std::uint8_t *room);

// The device tree's root properties, where one describes the machine (most
// ARM and RISC-V boards), into `storage` (kTreeStorageSize bytes); none on
// Windows. Never blocks on another thread.
DeviceTreeRoot FetchDeviceTree(std::uint8_t *storage);

// Whether this system may describe the machine by a device tree: Windows
// never does, so its DLL carries none of the tree's code or names.
#if defined(_WIN32)
constexpr bool kHasDeviceTree = false;
#else
constexpr bool kHasDeviceTree = true;
#endif

inline void FreeFirmwareTable(const FirmwareTable &table, const std::uint8_t *room) {
  if (table.raw != nullptr && table.raw != room) std::free(table.raw);
}

// Converts firmware text in the system's narrow encoding into `field`:
// ConvertUtf8Text on Linux, ConvertAnsiText on Windows. Empty text empties
// it. False, with `field` unchanged, when memory was short for the text: a
// failure that may pass. Text the system cannot convert leaves `field`
// unchanged too, but that would not pass, so it answers true.
bool ConvertNarrowText(const char *bytes, std::size_t count, WideText &field);

// UTF-8, each ill-formed subpart as U+FFFD; portable.
bool ConvertUtf8Text(const char *bytes, std::size_t count, WideText &field);

#if defined(_WIN32)
// Through the ANSI code page (MultiByteToWideChar, CP_ACP).
bool ConvertAnsiText(const char *bytes, std::size_t count, WideText &field);
#endif

}  // namespace varnet

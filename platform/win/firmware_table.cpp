#include <windows.h>

#include "platform/firmware_function.h"
#include "platform/win/registry_table.h"

namespace varnet {
namespace {

// Looked up at run time, never imported: Windows XP's kernel32 lacks it, and
// the library must still load there.
FirmwareTableFunction ResolveFirmwareTableFunction() {
  HMODULE kernel32 = GetModuleHandleW(L"kernel32");
  if (kernel32 == nullptr) return nullptr;
  FARPROC found = GetProcAddress(kernel32, "GetSystemFirmwareTable");
  return reinterpret_cast<FirmwareTableFunction>(reinterpret_cast<void *>(found));
}

std::uint32_t LastError() { return GetLastError(); }

}  // namespace

FirmwareTable FetchFirmwareTable(std::uint8_t *room) {
  if (FirmwareTableFunction getTable = ResolveFirmwareTableFunction())
    return FetchThroughFunction(getTable, LastError, room);
  return ReadRegistryTable(kSmbiosRegistryKey, kSmbiosRegistryValue);
}

// Windows machines describe themselves by their SMBIOS table alone.
DeviceTreeRoot FetchDeviceTree(std::uint8_t *) { return {}; }

}  // namespace varnet

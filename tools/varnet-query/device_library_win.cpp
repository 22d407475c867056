#include <windows.h>

#include "tools/varnet-query/device_library.h"

namespace varnet::tool {

bool LoadDeviceLibrary(DeviceExports *exports, std::string *error) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return *error = "cannot find this program's folder", false;
  std::wstring dll(path, length);
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"varnet.dll";
  HMODULE library = LoadLibraryW(dll.c_str());
  if (library == nullptr) {
    *error =
        "cannot load varnet.dll beside this program (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  exports->getDeviceVendor = reinterpret_cast<int (*)(char *)>(
      reinterpret_cast<void *>(GetProcAddress(library, "GetDeviceVendor")));
  exports->getDeviceModel = reinterpret_cast<int (*)(char *)>(
      reinterpret_cast<void *>(GetProcAddress(library, "GetDeviceModel")));
  if (!exports->getDeviceVendor || !exports->getDeviceModel)
    return *error = "varnet.dll: the exports are missing", false;
  return true;
}

}  // namespace varnet::tool

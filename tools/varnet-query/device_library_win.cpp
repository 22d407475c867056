#include <windows.h>

#include "tools/varnet-query/device_library.h"

namespace varnet::tool {

bool LoadDeviceLibrary(DeviceExports *exports, std::string *error) {
  std::wstring dll(32768, L'\0');  // the longest path Windows has
  const DWORD length = GetModuleFileNameW(nullptr, &dll[0], static_cast<DWORD>(dll.size()));
  if (length == 0 || length >= dll.size())
    return *error = "cannot find this program's folder", false;
  dll.resize(length);
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"varnet.dll";
  // A full path, so neither the current folder nor the search path is tried;
  // the altered search resolves the DLL's own imports from its folder too.
  HMODULE library = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) {
    *error =
        "cannot load varnet.dll beside this program (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  exports->getDeviceVendor = reinterpret_cast<int (*)(char *)>(
      reinterpret_cast<void *>(GetProcAddress(library, "GetDeviceVendor")));
  exports->getDeviceModel = reinterpret_cast<int (*)(char *)>(
      reinterpret_cast<void *>(GetProcAddress(library, "GetDeviceModel")));
  exports->getDeviceField = reinterpret_cast<int (*)(const char *, char *)>(
      reinterpret_cast<void *>(GetProcAddress(library, "GetDeviceField")));
  if (!exports->getDeviceVendor || !exports->getDeviceModel)
    return *error = "varnet.dll: the exports are missing", false;
  return true;
}

}  // namespace varnet::tool

#include <windows.h>

#include "tools/varnet-query/device_library.h"
#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/wide_paths.h"

namespace varnet::tool {
namespace {

// The path of `module`, or of this program for null; empty when unknown.
std::wstring ModulePath(HMODULE module) {
  std::wstring path(32768, L'\0');  // the longest path Windows has
  const DWORD length = GetModuleFileNameW(module, &path[0], static_cast<DWORD>(path.size()));
  path.resize(length < path.size() ? length : 0);
  return path;
}

// "the system's text (error N)", or "error N" when it has none.
std::string LoadFailure(DWORD code) {
  const std::string number = "error " + std::to_string(code);
  const std::string reason = SystemErrorReason(code, "varnet.dll");
  return reason == number ? number : reason + " (" + number + ")";
}

// "1.0.0" from the version resource's fixed part; a fourth number only
// when it is not 0. Empty without a resource.
std::string FileVersion(const std::wstring &path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return {};
  std::string block(size, '\0');
  void *fixed = nullptr;
  UINT fixedSize = 0;
  if (!GetFileVersionInfoW(path.c_str(), 0, size, &block[0]) ||
      !VerQueryValueW(&block[0], L"\\", &fixed, &fixedSize) || fixedSize < sizeof(VS_FIXEDFILEINFO))
    return {};
  const auto *info = static_cast<const VS_FIXEDFILEINFO *>(fixed);
  std::string version = std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
                        std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
                        std::to_string(HIWORD(info->dwFileVersionLS));
  if (LOWORD(info->dwFileVersionLS) != 0)
    version += "." + std::to_string(LOWORD(info->dwFileVersionLS));
  return version;
}

}  // namespace

bool LoadDeviceLibrary(DeviceExports *exports, std::string *error) {
  std::wstring dll = ModulePath(nullptr);
  if (dll.empty()) return *error = "cannot find this program's folder", false;
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"varnet.dll";
  // A full path, so neither the current folder nor the search path is tried;
  // the altered search resolves the DLL's own imports from its folder too.
  HMODULE library = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) {
    const DWORD code = GetLastError();
    *error = "cannot load varnet.dll beside this program (" + Utf8FromWide(dll) +
             "): " + LoadFailure(code);
    return false;
  }
  exports->library = library;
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

std::string DescribeDeviceLibrary(const DeviceExports &exports) {
  const std::wstring path = ModulePath(static_cast<HMODULE>(exports.library));
  if (path.empty()) return "(its path is unknown)";
  const std::string version = FileVersion(path);
  return Utf8FromWide(path) + (version.empty() ? " (version unknown: it has no version resource)"
                                               : " (version " + version + ")");
}

}  // namespace varnet::tool

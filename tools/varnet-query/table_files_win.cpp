#include <windows.h>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/table_files.h"
#include "tools/varnet-query/wide_paths.h"

namespace varnet::tool {
namespace {

bool ReadAll(HANDLE file, std::vector<std::uint8_t> *out, std::string *reason) {
  std::uint8_t chunk[65536];
  while (out->size() <= kLargestFile) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr))
      return *reason = SystemErrorReason(GetLastError()), false;
    if (got == 0) return true;
    out->insert(out->end(), chunk, chunk + got);
  }
  return *reason = "larger than 64 MiB, not an SMBIOS table", false;
}

}  // namespace

PathKind KindOf(const std::string &path, std::string *reason) {
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return *reason = SystemErrorReason(GetLastError()), PathKind::kMissing;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::kFolder : PathKind::kFile;
}

bool ReadRegularFile(const std::string &path, std::vector<std::uint8_t> *out, std::string *reason) {
  const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return *reason = SystemErrorReason(GetLastError()), false;
  LARGE_INTEGER size;
  bool ok = false;
  // Consoles, pipes and devices such as NUL are not disk files.
  if (GetFileType(file) != FILE_TYPE_DISK)
    *reason = "not a regular file";
  else if (!GetFileSizeEx(file, &size))
    *reason = SystemErrorReason(GetLastError());
  else if (static_cast<std::uint64_t>(size.QuadPart) > kLargestFile)
    *reason = "larger than 64 MiB, not an SMBIOS table";
  else
    ok = ReadAll(file, out, reason);
  CloseHandle(file);
  return ok;
}

}  // namespace varnet::tool

#include <windows.h>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/table_files.h"
#include "tools/varnet-query/wide_paths.h"

namespace varnet::tool {
namespace {

// The OS's reason as the middle of a sentence.
std::string Reason(DWORD error) {
  wchar_t text[256];
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     text, sizeof text / sizeof text[0], nullptr);
  std::string reason = length ? Utf8FromWide(std::wstring(text, length)) : std::string();
  while (!reason.empty() &&
         (reason.back() == '.' || static_cast<unsigned char>(reason.back()) <= ' '))
    reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : AsReason(reason);
}

bool ReadAll(HANDLE file, std::vector<std::uint8_t> *out, std::string *reason) {
  std::uint8_t chunk[65536];
  while (out->size() <= kLargestFile) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr))
      return *reason = Reason(GetLastError()), false;
    if (got == 0) return true;
    out->insert(out->end(), chunk, chunk + got);
  }
  return *reason = "larger than 64 MiB, not an SMBIOS table", false;
}

}  // namespace

PathKind KindOf(const std::string &path, std::string *reason) {
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return *reason = Reason(GetLastError()), PathKind::kMissing;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::kFolder : PathKind::kFile;
}

bool ReadRegularFile(const std::string &path, std::vector<std::uint8_t> *out, std::string *reason) {
  const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return *reason = Reason(GetLastError()), false;
  LARGE_INTEGER size;
  bool ok = false;
  // Consoles, pipes and devices such as NUL are not disk files.
  if (GetFileType(file) != FILE_TYPE_DISK)
    *reason = "not a regular file";
  else if (!GetFileSizeEx(file, &size))
    *reason = Reason(GetLastError());
  else if (static_cast<std::uint64_t>(size.QuadPart) > kLargestFile)
    *reason = "larger than 64 MiB, not an SMBIOS table";
  else
    ok = ReadAll(file, out, reason);
  CloseHandle(file);
  return ok;
}

}  // namespace varnet::tool

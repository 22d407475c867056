#include <windows.h>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/wide_paths.h"
#include "tools/varnet-query/write_table_file.h"

namespace varnet::tool {
namespace {

// Empty when `path` is missing or a file on a disk; otherwise why it may not
// be replaced: a folder, or a device such as NUL or CON.
std::string WhyNotReplaceable(const std::wstring &path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "is a folder";
  const HANDLE file =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};  // the rename says why, if it fails
  const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return onDisk ? std::string() : "not a regular file";
}

// 0 when all was written and flushed, otherwise the first error.
DWORD WriteAll(HANDLE file, const std::vector<std::uint8_t> &bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD wrote = 0;
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote,
                   nullptr))
      return GetLastError();
    done += wrote;
  }
  return FlushFileBuffers(file) ? 0 : GetLastError();
}

// "PATH.partial-" and this process's number: no other run writes the same.
// Made by hand: the ARM64 build has no wide printf.
std::wstring PartialName(const std::wstring &path) {
  std::wstring digits;
  for (DWORD id = GetCurrentProcessId(); digits.empty() || id != 0; id /= 10)
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + id % 10));
  return path + L".partial-" + digits;
}

}  // namespace

bool WriteTableFile(const std::vector<std::uint8_t> &bytes, const std::string &path,
                    std::string *error) {
  const std::wstring target = WideFromUtf8(path);
  const std::string why = WhyNotReplaceable(target);
  if (!why.empty()) return *error = path + ": " + why, false;
  const std::wstring partial = PartialName(target);
  // A new file only: never one that is there already, nor through a link
  // put in its place.
  const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return *error = path + ": " + SystemErrorReason(GetLastError(), path), false;
  DWORD failure = WriteAll(file, bytes);
  if (!CloseHandle(file) && failure == 0) failure = GetLastError();
  if (failure == 0 && !MoveFileExW(partial.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    failure = GetLastError();
  if (failure == 0) return true;
  DeleteFileW(partial.c_str());
  return *error = path + ": " + SystemErrorReason(failure, path), false;
}

}  // namespace varnet::tool

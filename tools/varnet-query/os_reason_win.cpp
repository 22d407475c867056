#include <windows.h>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/wide_paths.h"

namespace varnet::tool {

std::string SystemErrorReason(unsigned long error, const std::string &file) {
  wchar_t text[256];
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     text, sizeof text / sizeof text[0], nullptr);
  std::string reason = length ? Utf8FromWide(std::wstring(text, length)) : std::string();
  while (!reason.empty() &&
         (reason.back() == '.' || static_cast<unsigned char>(reason.back()) <= ' '))
    reason.pop_back();
  // Filled in here rather than through an argument array, which a message
  // asking for more inserts than passed would read past.
  for (std::size_t at = reason.find("%1"); at != std::string::npos;
       at = reason.find("%1", at + file.size()))
    reason.replace(at, 2, file);
  return reason.empty() ? "error " + std::to_string(error) : AsReason(reason);
}

}  // namespace varnet::tool

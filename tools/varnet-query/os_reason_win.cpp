#include <windows.h>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/wide_paths.h"

namespace varnet::tool {

std::string SystemErrorReason(unsigned long error) {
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

}  // namespace varnet::tool

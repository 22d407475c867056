// The OS's reason for a failure, worded for the middle of a message:
// "varnet-query: PATH: permission denied".
#pragma once

#include <cstring>
#include <string>

namespace varnet::tool {

inline std::string AsReason(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

inline std::string ErrnoReason(int error) { return AsReason(std::strerror(error)); }

#if defined(_WIN32)
// The system's message for a Windows error code (GetLastError()). Where it
// names the file as "%1" ("%1 is not a valid Win32 application"), `file`
// stands in.
std::string SystemErrorReason(unsigned long error, const std::string &file = "the file");
#endif

}  // namespace varnet::tool

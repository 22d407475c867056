// Reading saved tables safely: only regular files, only up to a size no
// SMBIOS table comes near, and each file read once. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnet::tool {

constexpr std::size_t kLargestFile = 64u << 20;  // SMBIOS tables are kilobytes

enum class PathKind { kMissing, kFolder, kFile };

// kMissing with the OS's reason when `path` cannot be examined.
PathKind KindOf(const std::string &path, std::string *reason);

// The whole file; false with the reason for anything but a regular file of
// at most kLargestFile bytes. Devices and FIFOs are refused before a read.
bool ReadRegularFile(const std::string &path, std::vector<std::uint8_t> *out, std::string *reason);

// The separators this system accepts in paths, and the one it writes.
#if defined(_WIN32)
constexpr const char *kPathSeparators = "/\\";
constexpr char kPathSeparator = '\\';
#else
constexpr const char *kPathSeparators = "/";
constexpr char kPathSeparator = '/';
#endif

}  // namespace varnet::tool

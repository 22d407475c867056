#include "platform/linux/sysfs_tables.h"

#include <cstdio>
#include <cstring>

#include "smbios/raw_table.h"

namespace varnet {
namespace {

constexpr std::uint32_t kLargestStream = 0xFFFFFFFFu - kRawHeaderSize;

// Opens <folder>/<name>; null when the path is too long or the file unreadable.
std::FILE *OpenInFolder(const char *folder, const char *name) {
  char path[4096];
  const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return nullptr;
  return std::fopen(path, "rb");
}

// Reads up to `capacity` bytes into `out`, or only counts them when `out` is null.
std::uint32_t ReadUpTo(std::FILE *file, std::uint8_t *out, std::uint32_t capacity) {
  std::uint8_t scratch[4096];
  std::uint32_t total = 0;
  while (total < capacity) {
    std::uint8_t *into = out ? out + total : scratch;
    std::uint32_t want = capacity - total;
    if (!out && want > sizeof scratch) want = sizeof scratch;
    const std::size_t got = std::fread(into, 1, want, file);
    if (got == 0) break;
    total += static_cast<std::uint32_t>(got);
  }
  return total;
}

SmbiosVersion ReadVersion(const char *folder) {
  std::uint8_t entryPoint[32] = {};
  std::size_t size = 0;
  if (std::FILE *file = OpenInFolder(folder, "smbios_entry_point")) {
    size = ReadUpTo(file, entryPoint, sizeof entryPoint);
    std::fclose(file);
  }
  return ReadEntryPointVersion(entryPoint, size);
}

}  // namespace

std::uint32_t ReadSysfsTable(const char *folder, void *buffer, std::uint32_t size) {
  if (folder == nullptr) return 0;
  std::FILE *table = OpenInFolder(folder, "DMI");
  if (table == nullptr) return 0;
  std::uint32_t result = 0;
  if (buffer == nullptr || size < kRawHeaderSize) {
    const std::uint32_t length = ReadUpTo(table, nullptr, kLargestStream);
    result = length ? length + kRawHeaderSize : 0;
  } else {
    std::uint8_t *out = static_cast<std::uint8_t *>(buffer);
    const std::uint32_t length = ReadUpTo(table, out + kRawHeaderSize, size - kRawHeaderSize);
    WriteRawHeader(ReadVersion(folder), length, out);
    result = length ? length + kRawHeaderSize : 0;
  }
  std::fclose(table);
  return result;
}

}  // namespace varnet

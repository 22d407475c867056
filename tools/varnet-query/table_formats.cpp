#include "tools/varnet-query/table_formats.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/linux/sysfs_tables.h"
#include "smbios/little_endian.h"
#include "smbios/raw_table.h"

namespace varnet::tool {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kDumpTableOffset = 0x20;
constexpr std::size_t kLargestFile = 64u << 20;  // SMBIOS tables are kilobytes

bool ReadFile(const std::string &path, Bytes *out, std::string *error) {
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = std::strerror(errno);
    return false;
  }
  std::uint8_t chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && out->size() <= kLargestFile)
    out->insert(out->end(), chunk, chunk + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) *error = "read error";
  if (out->size() > kLargestFile) *error = "larger than 64 MiB, not an SMBIOS table";
  return error->empty();
}

bool IsEntryPoint(const Bytes &file) {
  return (file.size() >= 5 && std::memcmp(file.data(), "_SM3_", 5) == 0) ||
         (file.size() >= 4 && std::memcmp(file.data(), "_SM_", 4) == 0);
}

bool IsRaw(const Bytes &file) {
  return file.size() >= kRawHeaderSize && ReadLe32(file.data() + 4) == file.size() - kRawHeaderSize;
}

Bytes WithHeader(const SmbiosVersion &version, const std::uint8_t *stream, std::size_t size) {
  Bytes raw(kRawHeaderSize);
  WriteRawHeader(version, static_cast<std::uint32_t>(size), raw.data());
  raw.insert(raw.end(), stream, stream + size);
  return raw;
}

LoadedTable FromSysfs(const std::string &folder) {
  LoadedTable table;
  const FirmwareTable read = ReadSysfsTable(folder.c_str());
  table.raw.assign(read.raw, read.raw + read.size);
  std::free(read.raw);
  if (table.raw.empty()) table.error = "no readable DMI file in this folder";
  return table;
}

LoadedTable FromFile(const Bytes &file, TableFormat format) {
  LoadedTable table;
  if (format == TableFormat::kDetect) {
    format = IsEntryPoint(file) ? TableFormat::kDumpBin
             : IsRaw(file)      ? TableFormat::kRaw
                                : TableFormat::kBare;
  }
  switch (format) {
    case TableFormat::kRaw:
      if (file.size() < kRawHeaderSize) table.error = "shorter than the 8-byte raw header";
      table.raw = file;
      break;
    case TableFormat::kDumpBin:
      if (file.size() < kDumpTableOffset || !IsEntryPoint(file)) {
        table.error = "not a dmidecode dump (no _SM_ or _SM3_ entry point)";
        break;
      }
      table.raw = WithHeader(ReadEntryPointVersion(file.data(), kDumpTableOffset),
                             file.data() + kDumpTableOffset, file.size() - kDumpTableOffset);
      break;
    default:
      table.raw = WithHeader(SmbiosVersion{}, file.data(), file.size());
      break;
  }
  return table;
}

}  // namespace

bool ParseTableFormat(const std::string &name, TableFormat *format) {
  static const std::pair<const char *, TableFormat> kNames[] = {{"raw", TableFormat::kRaw},
                                                                {"dump-bin", TableFormat::kDumpBin},
                                                                {"sysfs", TableFormat::kSysfs},
                                                                {"bare", TableFormat::kBare}};
  for (const auto &[text, value] : kNames) {
    if (name == text) return *format = value, true;
  }
  return false;
}

LoadedTable LoadTable(const std::string &path, TableFormat format) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return {{}, std::strerror(errno)};
  const bool isFolder = S_ISDIR(info.st_mode);
  if (format == TableFormat::kSysfs || (format == TableFormat::kDetect && isFolder))
    return FromSysfs(path);
  if (isFolder) return {{}, "is a folder; only the sysfs format is a folder"};
  Bytes file;
  std::string error;
  if (!ReadFile(path, &file, &error)) return {{}, error};
  return FromFile(file, format);
}

}  // namespace varnet::tool

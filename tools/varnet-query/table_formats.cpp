#include "tools/varnet-query/table_formats.h"

#include <cstring>
#include <utility>

#include "platform/little_endian.h"
#include "platform/raw_table.h"
#include "tools/varnet-query/table_check.h"
#include "tools/varnet-query/table_files.h"

namespace varnet::tool {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kDumpTableOffset = 0x20;
constexpr const char kEntryPointName[] = "smbios_entry_point";

LoadedTable Failure(std::string error) {
  LoadedTable table;
  table.error = std::move(error);
  return table;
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

std::string Folder(const std::string &file) {
  const std::size_t end = file.find_last_of(kPathSeparators);
  return end == std::string::npos ? std::string(".") : file.substr(0, end + 1);
}

std::string Name(const std::string &file) {
  const std::size_t end = file.find_last_of(kPathSeparators);
  return end == std::string::npos ? file : file.substr(end + 1);
}

std::string InFolder(const std::string &folder, const char *name) {
  const bool separated = !folder.empty() && std::strchr(kPathSeparators, folder.back());
  return separated ? folder + name : folder + kPathSeparator + name;
}

// A table read as its format says, named by `path` when it holds nothing
// that the decoder reads, or when its walk met damage.
LoadedTable Checked(LoadedTable table, const std::string &path) {
  if (!table.error.empty()) return table;
  const TableWalk walk = WalkTable(table.raw);
  if (!walk.takenIn)
    table.error =
        path + ": holds no SMBIOS structure that Varnet decodes (of type 0, 1, 2, 3 or 11)";
  else if (!walk.damage.empty())
    table.warning = path + ": damaged: " + walk.damage + "; decoded as the library decodes it";
  return table;
}

// What a file recognised as no format is not, or what is wrong with a raw
// table whose header miscounts what follows it.
std::string NotATable(const std::string &path, const Bytes &file) {
  if (file.size() > kRawHeaderSize &&
      StartsWithStructure(file.data() + kRawHeaderSize, file.size() - kRawHeaderSize))
    return path + ": its raw header announces " + std::to_string(ReadLe32(file.data() + 4)) +
           " bytes of structures, but " + std::to_string(file.size() - kRawHeaderSize) +
           " follow it; --format raw reads it as it is";
  return path + ": not an SMBIOS table (not a raw table, a dmidecode dump or a structure stream)";
}

bool HasEntryPointBeside(const std::string &dmi) {
  std::string ignored;
  return KindOf(InFolder(Folder(dmi), kEntryPointName), &ignored) == PathKind::kFile;
}

// A Linux tables folder's DMI file with the version from the entry point
// beside it; without one, version 0.0 as the library reads it.
LoadedTable FromSysfs(const std::string &dmi) {
  LoadedTable table;
  Bytes stream, entryPoint;
  std::string reason;
  if (!ReadRegularFile(dmi, &stream, &reason)) return Failure(dmi + ": " + reason);
  const std::string entryPath = InFolder(Folder(dmi), kEntryPointName);
  if (KindOf(entryPath, &reason) != PathKind::kMissing &&
      !ReadRegularFile(entryPath, &entryPoint, &reason))
    return Failure(entryPath + ": " + reason);
  table.raw = WithHeader(ReadEntryPointVersion(entryPoint.data(), entryPoint.size()), stream.data(),
                         stream.size());
  return Checked(table, dmi);
}

LoadedTable FromFile(const std::string &path, const Bytes &file, TableFormat format) {
  LoadedTable table;
  if (format == TableFormat::kDetect) {
    if (IsEntryPoint(file))
      format = TableFormat::kDumpBin;
    else if (IsRaw(file))
      format = TableFormat::kRaw;
    else if (StartsWithStructure(file.data(), file.size()) ||
             StartsLikeATable(file.data(), file.size()))
      format = TableFormat::kBare;
    else
      return Failure(NotATable(path, file));
  }
  switch (format) {
    case TableFormat::kRaw:
      if (file.size() < kRawHeaderSize) table.error = path + ": shorter than the 8-byte raw header";
      table.raw = file;
      break;
    case TableFormat::kDumpBin:
      if (file.size() < kDumpTableOffset || !IsEntryPoint(file)) {
        table.error = path + ": not a dmidecode dump (no _SM_ or _SM3_ entry point)";
        break;
      }
      table.raw = WithHeader(ReadEntryPointVersion(file.data(), kDumpTableOffset),
                             file.data() + kDumpTableOffset, file.size() - kDumpTableOffset);
      break;
    default:
      table.raw = WithHeader(SmbiosVersion{}, file.data(), file.size());
      break;
  }
  return Checked(table, path);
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
  std::string reason;
  const PathKind kind = KindOf(path, &reason);
  if (kind == PathKind::kMissing) return Failure(path + ": " + reason);
  if (kind == PathKind::kFolder) {
    if (format != TableFormat::kDetect && format != TableFormat::kSysfs)
      return Failure(path + ": is a folder; only the sysfs format is a folder");
    return FromSysfs(InFolder(path, "DMI"));
  }
  if (format == TableFormat::kSysfs ||
      (format == TableFormat::kDetect && Name(path) == "DMI" && HasEntryPointBeside(path)))
    return FromSysfs(path);
  Bytes file;
  if (!ReadRegularFile(path, &file, &reason)) return Failure(path + ": " + reason);
  return FromFile(path, file, format);
}

}  // namespace varnet::tool

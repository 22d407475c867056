// The id files become a small raw table so that the one decoder reads them
// as it reads the firmware's: each text file is read straight into its
// structure's string set, each number back into its formatted bytes.
#include "platform/linux/dmi_id.h"

#include <errno.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/find_nul.h"
#include "platform/linux/read_file.h"

namespace varnet {
namespace {

constexpr std::size_t kPage = 4096;  // sysfs shows at most one page per file

enum class Kind : std::uint8_t { kText, kByte, kRelease, kUuid };

struct IdFile {
  const char *name;
  std::uint8_t offset;  // where its structure keeps the field
  Kind kind;
};

struct IdStructure {
  std::uint8_t type;
  std::uint8_t length;  // long enough for every field below
  const IdFile *files;
  std::size_t fileCount;
};

constexpr IdFile kBiosFiles[] = {
    {"bios_vendor", 0x04, Kind::kText},
    {"bios_version", 0x05, Kind::kText},
    {"bios_date", 0x08, Kind::kText},
    {"bios_release", 0x14, Kind::kRelease},
    {"ec_firmware_release", 0x16, Kind::kRelease},
};
constexpr IdFile kSystemFiles[] = {
    {"sys_vendor", 0x04, Kind::kText},      {"product_name", 0x05, Kind::kText},
    {"product_version", 0x06, Kind::kText}, {"product_serial", 0x07, Kind::kText},
    {"product_uuid", 0x08, Kind::kUuid},    {"product_sku", 0x19, Kind::kText},
    {"product_family", 0x1A, Kind::kText},
};
constexpr IdFile kBoardFiles[] = {
    {"board_vendor", 0x04, Kind::kText},    {"board_name", 0x05, Kind::kText},
    {"board_version", 0x06, Kind::kText},   {"board_serial", 0x07, Kind::kText},
    {"board_asset_tag", 0x08, Kind::kText},
};
constexpr IdFile kChassisFiles[] = {
    {"chassis_vendor", 0x04, Kind::kText},    {"chassis_type", 0x05, Kind::kByte},
    {"chassis_version", 0x06, Kind::kText},   {"chassis_serial", 0x07, Kind::kText},
    {"chassis_asset_tag", 0x08, Kind::kText},
};
constexpr IdStructure kStructures[] = {
    {0, 0x18, kBiosFiles, std::size(kBiosFiles)},
    {1, 0x1B, kSystemFiles, std::size(kSystemFiles)},
    {2, 0x0F, kBoardFiles, std::size(kBoardFiles)},
    {3, 0x15, kChassisFiles, std::size(kChassisFiles)},
    {127, 0x04, nullptr, 0},
};

// Room for the whole table with every text file a full page.
constexpr std::size_t Capacity() {
  std::size_t total = kRawHeaderSize;
  for (const IdStructure &s : kStructures) {
    total += s.length + 2u;  // and the string set's closing NULs
    for (std::size_t i = 0; i < s.fileCount; ++i) {
      if (s.files[i].kind == Kind::kText) total += kPage + 1;
    }
  }
  return total;
}

struct Builder {
  const char *folder;
  bool swapUuid;
  std::uint8_t *out;  // Capacity() bytes
  std::size_t at;
  int filesRead;
  bool passing;  // a read failed in a way that may pass
};

// The kernel prints the first three fields little-endian from 2.6 on.
// Firmware that wrote 2.31 or 2.33 meant 2.3, and the kernel reads it so.
// The record shows the UUID of a table without a version (0) as from 2.6 on:
// stored so, it shows as the kernel printed it.
bool SwapsUuid(const SmbiosVersion &v, bool versionKnown) {
  if (!versionKnown || v.major == 0) return true;
  if (v.major == 2 && (v.minor == 31 || v.minor == 33)) return false;
  return v.major > 2 || (v.major == 2 && v.minor >= 6);
}

// The text of `name` into `out`: one trailing newline removed, cut at a NUL
// (a table's string cannot hold one). -1 for a file that cannot be read.
long ReadIdText(Builder &b, const char *name, std::uint8_t *out, std::size_t capacity) {
  const long got = ReadSmallFile(b.folder, name, out, capacity);
  if (got < 0) {
    if (IsPassingError(static_cast<int>(-got))) b.passing = true;
    return -1;
  }
  ++b.filesRead;
  auto size = static_cast<std::size_t>(got);
  if (size > 0 && out[size - 1] == '\n') --size;
  size = static_cast<std::size_t>(FindNul(out, out + size) - out);
  return static_cast<long>(size);
}

// A decimal 0..255 that is the whole of `text`.
bool ParseByte(std::string_view text, std::uint8_t *value) {
  if (text.empty() || text.size() > 3) return false;
  unsigned number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  if (number > 255) return false;
  *value = static_cast<std::uint8_t>(number);
  return true;
}

// "major.minor" into two bytes; anything else reads as not given (FF FF).
void ParseRelease(std::string_view text, std::uint8_t *bytes) {
  // Split by hand: substr() would bring in the C++ runtime for its throw,
  // find() the C library's memchr.
  std::size_t dot = 0;
  while (dot < text.size() && text[dot] != '.') ++dot;
  std::uint8_t major = 0, minor = 0;
  const bool valid =
      dot < text.size() && ParseByte(std::string_view(text.data(), dot), &major) &&
      ParseByte(std::string_view(text.data() + dot + 1, text.size() - dot - 1), &minor);
  bytes[0] = valid ? major : 0xFF;
  bytes[1] = valid ? minor : 0xFF;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 8-4-4-4-12 hex digits into the 16 stored bytes; malformed text leaves
// them zero.
void ParseUuid(std::string_view text, bool swap, std::uint8_t *bytes) {
  if (text.size() != 36) return;
  std::uint8_t parsed[16];
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i++] != '-') return;
      continue;
    }
    const int high = HexValue(text[i]), low = HexValue(text[i + 1]);  // groups have even lengths
    if (high < 0 || low < 0) return;
    parsed[count++] = static_cast<std::uint8_t>(high << 4 | low);
    i += 2;
  }
  const std::size_t order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < 16; ++i) bytes[i] = parsed[swap ? order[i] : i];
}

void AddNumber(Builder &b, const IdFile &file, std::uint8_t *formatted) {
  char text[64];  // every valid form is far shorter
  const long size = ReadIdText(b, file.name, reinterpret_cast<std::uint8_t *>(text), sizeof text);
  const std::string_view view(text, size < 0 ? 0 : static_cast<std::size_t>(size));
  if (file.kind == Kind::kByte) ParseByte(view, formatted + file.offset);
  if (file.kind == Kind::kRelease) ParseRelease(view, formatted + file.offset);
  if (file.kind == Kind::kUuid) ParseUuid(view, b.swapUuid, formatted + file.offset);
}

// Appends the file's text to the string set; false when it gives none.
bool AddString(Builder &b, const char *name) {
  const long size = ReadIdText(b, name, b.out + b.at, kPage);
  if (size <= 0) return false;
  b.at += static_cast<std::size_t>(size);
  b.out[b.at++] = 0;
  return true;
}

void AddStructure(Builder &b, const IdStructure &s, std::uint16_t handle) {
  std::uint8_t *formatted = b.out + b.at;
  std::memset(formatted, 0, s.length);
  formatted[0] = s.type;
  formatted[1] = s.length;
  formatted[2] = static_cast<std::uint8_t>(handle);
  formatted[3] = static_cast<std::uint8_t>(handle >> 8);
  b.at += s.length;
  const std::size_t setStart = b.at;
  std::uint8_t strings = 0;
  for (std::size_t i = 0; i < s.fileCount; ++i) {
    const IdFile &file = s.files[i];
    if (file.kind != Kind::kText) {
      AddNumber(b, file, formatted);
    } else if (AddString(b, file.name)) {
      formatted[file.offset] = ++strings;
    }
  }
  if (b.at == setStart) b.out[b.at++] = 0;
  b.out[b.at++] = 0;
}

}  // namespace

FirmwareTable ReadDmiIdTable(const char *folder, const SmbiosVersion &version, bool versionKnown) {
  FirmwareTable table;
  if (folder == nullptr) return table;
  auto *raw = static_cast<std::uint8_t *>(std::malloc(Capacity()));
  if (raw == nullptr) {
    table.settled = false;
    return table;
  }
  Builder b = {folder, SwapsUuid(version, versionKnown), raw, kRawHeaderSize, 0, false};
  std::uint16_t handle = 0;
  for (const IdStructure &s : kStructures) AddStructure(b, s, handle++);
  if (b.passing || b.filesRead == 0) {
    std::free(raw);
    table.settled = !b.passing;
    return table;
  }
  const auto streamLength = static_cast<std::uint32_t>(b.at - kRawHeaderSize);
  WriteRawHeader(versionKnown ? version : SmbiosVersion{}, streamLength, raw);
  table.raw = raw;
  table.size = b.at;
  table.source = TableSource::kIdFiles;
  return table;
}

}  // namespace varnet

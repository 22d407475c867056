#include "api/device_fields.h"

#include <cstring>

#include "api/varnet.h"
#include "api/wide_to_utf8.h"
#include "identity/computer_name.h"
#include "smbios/smbios_text.h"

namespace varnet {
namespace {

// Room for any field but a text: a number, the UUID, a source's name.
constexpr std::size_t kShortCapacity = 40;

bool AllAre(const std::uint8_t (&bytes)[16], std::uint8_t value) {
  for (const std::uint8_t b : bytes) {
    if (b != value) return false;
  }
  return true;
}

// The value is 64 bits wide so that negating it cannot overflow: -2147483648 becomes 2147483648,
// which still fits the unsigned 32-bit argument. The 1 added counts the sign.
std::size_t FormatNumber(std::int64_t value, char *out) {
  if (value >= 0) return FormatDecimal(static_cast<std::uint32_t>(value), 1, out);
  out[0] = '-';
  return 1 + FormatDecimal(static_cast<std::uint32_t>(-value), 1, out + 1);
}

// A field other than a text into `out` (kShortCapacity bytes); its length.
std::size_t FormatShortField(const SmbiosInfo &info, std::size_t field, char *out) {
  if (field == kSourceField) {
    std::size_t length = 0;
    for (const char *name = SourceName(info.source); name[length] != 0; ++length)
      out[length] = name[length];
    return length;
  }
  const RecordMember &f = kRecordMembers[field];
  if (f.kind == RecordField::Kind::kNumber) return FormatNumber(info.*f.number, out);
  if (f.kind == RecordField::Kind::kByte) return FormatNumber(info.*f.byte, out);
  // Zeros stand in for the bytes past a system structure that ends inside
  // the UUID: a half-read UUID identifies nothing.
  if (!info.systemUuidWhole) return 0;
  return FormatUuid(info.systemUuid, info.smbiosMajorVersion, info.smbiosMinorVersion, out);
}

// FF FF, by which the firmware says it has no such release, is formatted
// "255.255" in the record: no version, so no text.
bool IsReleaseNotGiven(WideText SmbiosInfo::*text, const WideText &value) {
  // Only the two releases are checked, so another text that happens to read "255.255" is kept.
  if (text != &SmbiosInfo::biosRelease && text != &SmbiosInfo::ecFirmwareRelease) return false;
  static const char16_t kNotGiven[] = u"255.255";
  constexpr std::size_t kUnits = sizeof kNotGiven / sizeof kNotGiven[0] - 1;
  // The array is 16 bytes with its terminator, so 7 units, 14 bytes, are compared. The size test
  // comes first to keep memcmp from reading past a shorter text.
  return value.size() == kUnits && std::memcmp(value.data(), kNotGiven, sizeof kNotGiven - 2) == 0;
}

// The units a text field answers; false for a field that is no text.
bool TextOf(const SmbiosInfo &info, std::size_t field, TextRange *units) {
  if (field >= kRecordFieldCount || kRecordMembers[field].kind != RecordField::Kind::kText)
    return false;
  const WideText &text = info.*kRecordMembers[field].text;
  const bool none = IsReleaseNotGiven(kRecordMembers[field].text, text);
  *units = {text.data(), none ? 0 : text.size()};
  return true;
}

// An identity field that is a word: the hypervisor, the kind, the source.
const char *WordOf(const ComputerIdentity &identity, std::size_t field) {
  if (field == kVirtualizationField) return identity.virtualization;
  if (field == kComputerKindField) return identity.kind;
  return IdentitySourceName(identity.source);
}

// Leaves the last byte of `capacity` for the caller's NUL: "registry" at capacity 5 gives "regi"
// and 4.
std::size_t CopyWord(const char *word, char *out, std::size_t capacity) {
  std::size_t length = 0;
  while (word[length] != 0 && length + 1 < capacity) out[length] = word[length], ++length;
  return length;
}

// The maker and model, one line: the two parts of ComputerName(), a space
// between them where both are there, cut as one text is.
std::size_t WriteName(const ComputerIdentity &identity, char *out, std::size_t capacity) {
  const ComputerNameParts name = ComputerName(identity.maker, identity.model);
  std::size_t length = WideToUtf8(name.first.units, name.first.count, out, capacity - 1);
  const std::size_t whole = Utf8Length(name.first.units, name.first.count, ~std::size_t{0});
  if (name.second.empty() || length != whole || length + 1 >= capacity - 1) return length;
  out[length++] = ' ';
  return length +
         WideToUtf8(name.second.units, name.second.count, out + length, capacity - 1 - length);
}

// Finds the length without formatting the ID; kHardwareIdPartCount as the missing part means that
// none is missing. The answer has to match what FormatHardwareId() returns, or
// MakeIdentityRecord() would size its block wrongly.
std::size_t HardwareIdLength(const ComputerIdentity &identity, std::size_t id) {
  const HardwareIdParts *parts = identity.hardwareIdParts;
  if (parts == nullptr || MissingHardwareIdPart(*parts, id) != kHardwareIdPartCount) return 0;
  return HasEmptyName(*parts, id) ? 0 : kHardwareIdLength;
}

}  // namespace

std::size_t DeviceFieldLength(const SmbiosInfo &info, std::size_t field) {
  TextRange text;
  // The same limit that WriteDeviceField() passes on for a buffer of VARNET_BUFFER_SIZE bytes, so
  // a long text is measured as it will be cut.
  if (TextOf(info, field, &text)) return Utf8Length(text.units, text.count, VARNET_BUFFER_SIZE - 1);
  char shortText[kShortCapacity];
  return FormatShortField(info, field, shortText);
}

std::size_t DeviceFieldBound(const SmbiosInfo &info, std::size_t field) {
  TextRange text;
  if (!TextOf(info, field, &text)) return kShortCapacity;
  constexpr std::size_t kLongest = VARNET_BUFFER_SIZE - 1;
  // Dividing the limit, rather than multiplying first, keeps a huge count from wrapping. A text of
  // 10 units is bounded at 30 bytes.
  return text.count < kLongest / 3 ? 3 * text.count : kLongest;
}

std::size_t WriteDeviceField(const SmbiosInfo &info, std::size_t field, char *out,
                             std::size_t capacity) {
  if (out == nullptr || capacity == 0) return 0;
  std::size_t length;
  TextRange text;
  if (TextOf(info, field, &text)) {
    length = WideToUtf8(text.units, text.count, out, capacity - 1);
  } else if (capacity > kShortCapacity) {
    length = FormatShortField(info, field, out);
  } else {
    char shortText[kShortCapacity];
    length = FormatShortField(info, field, shortText);
    if (length > capacity - 1) length = capacity - 1;
    std::memcpy(out, shortText, length);
  }
  out[length] = '\0';
  return length;
}

std::size_t WriteIdentityField(const ComputerIdentity &identity, std::size_t field, char *out,
                               std::size_t capacity) {
  if (out == nullptr || capacity == 0) return 0;
  std::size_t length;
  if (field == kComputerNameField) {
    length = WriteName(identity, out, capacity);
  } else if (field < kFirstHardwareIdField) {
    const TextRange name = field == kComputerMakerField ? identity.maker : identity.model;
    length = WideToUtf8(name.units, name.count, out, capacity - 1);
  } else if (field >= kVirtualizationField) {
    length = CopyWord(WordOf(identity, field), out, capacity);
  } else {
    char id[kHardwareIdLength];
    const std::size_t index = field - kFirstHardwareIdField;
    const HardwareIdParts *parts = identity.hardwareIdParts;
    length = parts != nullptr ? FormatHardwareId(*parts, index, id) : 0;
    if (length > capacity - 1) length = capacity - 1;
    std::memcpy(out, id, length);
  }
  out[length] = '\0';
  return length;
}

std::size_t IdentityFieldLength(const ComputerIdentity &identity, std::size_t field) {
  if (field == kComputerNameField) {
    char line[VARNET_BUFFER_SIZE];
    return WriteName(identity, line, sizeof line);
  }
  if (field < kFirstHardwareIdField) {
    const TextRange name = field == kComputerMakerField ? identity.maker : identity.model;
    return Utf8Length(name.units, name.count, VARNET_BUFFER_SIZE - 1);
  }
  if (field >= kVirtualizationField) return std::strlen(WordOf(identity, field));
  return HardwareIdLength(identity, field - kFirstHardwareIdField);
}

const char *SourceName(TableSource source) {
  return IdentitySourceName(IdentitySourceOf(source));  // the same words
}

std::size_t FormatUuid(const std::uint8_t (&uuid)[16], std::int32_t major, std::int32_t minor,
                       char *out) {
  if (AllAre(uuid, 0x00) || AllAre(uuid, 0xFF)) return 0;
  static const std::uint8_t kStored[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static const std::uint8_t kSwapped[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  // Nearly every table made since 2008 is 2.6 or later; the kernel and
  // dmidecode read 2.31 and 2.33 as 2.3.
  const bool meant23 = major == 2 && (minor == 31 || minor == 33);
  // Minors 31 and 33 would pass the test for 6 or later, so `meant23` takes them out: 2.31 prints
  // in stored order, 2.7 and 3.0 swapped.
  const bool littleEndian = major == 0 || major > 2 || (major == 2 && minor >= 6 && !meant23);
  const std::uint8_t *order = littleEndian ? kSwapped : kStored;
  static const char kDigits[] = "0123456789abcdef";
  std::size_t length = 0;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out[length++] = '-';
    // Swapped, the stored bytes 33 22 11 00 55 44 77 66 print as 00112233-4455-6677; the last
    // eight bytes keep their order either way.
    const std::uint8_t b = uuid[order[i]];
    out[length++] = kDigits[b >> 4];
    out[length++] = kDigits[b & 15];
  }
  return length;
}

}  // namespace varnet

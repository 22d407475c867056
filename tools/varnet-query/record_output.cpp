#include "tools/varnet-query/record_output.h"

#include "api/device_answer.h"
#include "smbios/record_fields.h"

namespace varnet::tool {
namespace {

void AppendUtf8(std::uint32_t cp, std::string *out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendEscape(const char *format, unsigned value, std::string *out) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  *out += escaped;
}

// String contents: pairs joined, lone surrogates and controls escaped; for a
// person also DEL and the C1 controls, which terminals hide.
std::string EscapeUnits(const char16_t *u, std::size_t count, bool forPerson) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned unit = u[i];
    const bool pair =
        unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000;
    if (pair) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (u[i + 1] - 0xDC00u), &out);
      ++i;
    } else if (unit == '"' || unit == '\\') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit < 0x20 || (unit >= 0xD800 && unit < 0xE000) ||
               (forPerson && unit >= 0x7F && unit < 0xA0)) {
      AppendEscape("\\u%04x", unit, &out);
    } else {
      AppendUtf8(unit, &out);
    }
  }
  return out;
}

std::string Quoted(const WideText &text, bool forPerson) {
  return '"' + EscapeUnits(text.data(), text.size(), forPerson) + '"';
}

std::string UuidHex(const std::uint8_t (&uuid)[16]) {
  std::string hex;
  for (std::uint8_t b : uuid) AppendEscape("%02x", b, &hex);
  return hex;
}

// The units behind an export's answer: the export writes each unit as its
// own 1- to 3-byte sequence, so they come back exactly.
std::u16string AnswerUnits(const char *answer, std::size_t length) {
  std::u16string units;
  for (std::size_t i = 0; i < length;) {
    const auto lead = static_cast<unsigned char>(answer[i]);
    std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    if (size > length - i) size = 1;  // not an export's answer; keep the byte
    unsigned unit = size == 1 ? lead : size == 2 ? lead & 0x1Fu : lead & 0x0Fu;
    for (std::size_t k = 1; k < size; ++k) unit = (unit << 6) | (answer[i + k] & 0x3Fu);
    units.push_back(static_cast<char16_t>(unit));
    i += size;
  }
  return units;
}

std::string QuoteAnswer(const char *answer, std::size_t length, bool forPerson) {
  const std::u16string units = AnswerUnits(answer, length);
  return '"' + EscapeUnits(units.data(), units.size(), forPerson) + '"';
}

std::string JsonAnswer(const SmbiosInfo &info, WideText SmbiosInfo::*field, const char *fallback) {
  char buffer[1023];
  const std::size_t length = WriteDeviceAnswer(&(info.*field), fallback, buffer, sizeof buffer);
  return QuoteAnswer(buffer, length, false);
}

// Each field as a JSON value.
std::string JsonValue(const SmbiosInfo &info, const RecordField &f) {
  switch (f.kind) {
    case RecordField::Kind::kNumber:
      return std::to_string(info.*f.number);
    case RecordField::Kind::kByte:
      return std::to_string(info.*f.byte);
    case RecordField::Kind::kUuid:
      return '"' + UuidHex(info.systemUuid) + '"';
    case RecordField::Kind::kText:
      break;
  }
  return Quoted(info.*f.text, false);
}

}  // namespace

std::string QuoteForPerson(const std::string &answer) {
  return QuoteAnswer(answer.data(), answer.size(), true);
}

void PrintRecordText(const SmbiosInfo &info, std::FILE *out) {
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    const RecordField &f = kRecordFields[i];
    const std::string value =
        f.kind == RecordField::Kind::kText ? Quoted(info.*f.text, true) : JsonValue(info, f);
    std::fprintf(out, "%s: %s\n", f.name, value.c_str());
  }
}

void PrintRecordJson(const SmbiosInfo &info, std::FILE *out) {
  std::fputs("{\n", out);
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    std::fprintf(out, "  \"%s\": %s,\n", kRecordFields[i].name,
                 JsonValue(info, kRecordFields[i]).c_str());
  }
  std::fprintf(out, "  \"vendorAnswer\": %s,\n  \"modelAnswer\": %s\n}\n",
               JsonAnswer(info, &SmbiosInfo::biosVendor, defaultVendor).c_str(),
               JsonAnswer(info, &SmbiosInfo::systemProductName, defaultModel).c_str());
}

}  // namespace varnet::tool

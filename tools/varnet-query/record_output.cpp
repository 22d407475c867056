#include "tools/varnet-query/record_output.h"

#include <cstring>

#include "api/device_answer.h"
#include "api/device_fields.h"
#include "api/varnet.h"
#include "smbios/record_fields.h"
#include "tools/varnet-query/coded_fields.h"
#include "tools/varnet-query/hardware_id_output.h"
#include "tools/varnet-query/invisible_characters.h"
#include "tools/varnet-query/json_string.h"
#include "tools/varnet-query/messages.h"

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

bool IsSurrogatePair(const char16_t *u, std::size_t count, std::size_t i) {
  return u[i] >= 0xD800 && u[i] < 0xDC00 && i + 1 < count && u[i + 1] >= 0xDC00 &&
         u[i + 1] < 0xE000;
}

// String contents: pairs joined, lone surrogates and controls escaped; for a
// person also what the terminal would hide.
std::string EscapeUnits(const char16_t *u, std::size_t count, bool forPerson) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned unit = u[i];
    if (IsSurrogatePair(u, count, i)) {
      const std::uint32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (u[i + 1] - 0xDC00u);
      if (forPerson && IsHiddenOnTerminal(cp)) {
        AppendHexEscape('u', unit, &out);
        AppendHexEscape('u', u[i + 1], &out);
      } else {
        AppendUtf8(cp, &out);
      }
      ++i;
    } else if (unit == '"' || unit == '\\') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit < 0x20 || (unit >= 0xD800 && unit < 0xE000) ||
               (forPerson && IsHiddenOnTerminal(unit))) {
      AppendHexEscape('u', unit, &out);
    } else {
      AppendUtf8(unit, &out);
    }
  }
  return out;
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
    for (std::size_t k = 1; k < size; ++k)
      unit = (unit << 6) | (static_cast<unsigned char>(answer[i + k]) & 0x3Fu);
    units.push_back(static_cast<char16_t>(unit));
    i += size;
  }
  return units;
}

std::string QuoteAnswer(const std::string &answer, bool forPerson) {
  const std::u16string units = AnswerUnits(answer.data(), answer.size());
  return '"' + EscapeUnits(units.data(), units.size(), forPerson) + '"';
}

std::string JsonAnswer(const SmbiosInfo &info, WideText SmbiosInfo::*field, const char *fallback) {
  char buffer[VARNET_BUFFER_SIZE];
  const std::size_t length = WriteDeviceAnswer(&(info.*field), fallback, buffer, sizeof buffer);
  return QuoteAnswer(std::string(buffer, length), false);
}

// Field `field` as GetDeviceField gives it.
std::string Answer(const SmbiosInfo &info, std::size_t field) {
  char buffer[VARNET_BUFFER_SIZE];
  return std::string(buffer, WriteDeviceField(info, field, buffer, sizeof buffer));
}

bool AllAre(const std::uint8_t (&bytes)[16], std::uint8_t value) {
  for (const std::uint8_t b : bytes) {
    if (b != value) return false;
  }
  return true;
}

// Why the record has no UUID to show, for a person and for JSON's
// systemUuidNote.
struct NoUuid {
  const char *text;
  const char *note;
};

NoUuid WhyNoUuid(const SmbiosInfo &info) {
  // The kernel's product_uuid is root-only, and absent for an all-0x00 or
  // all-0xFF UUID: no UUID from the id files says nothing about the firmware.
  if (info.source == TableSource::kIdFiles && AllAre(info.systemUuid, 0x00))
    return {"unknown (the kernel's product_uuid could not be read)",
            "the kernel's product_uuid could not be read"};
  // The record's zeros then stand for no UUID, not for one that is all zeros.
  if (!info.systemUuidWhole)
    return {"none (no system structure holds one)", "no system structure holds one"};
  // dmidecode's words: none now, but one can be set; none at all.
  if (AllAre(info.systemUuid, 0xFF)) return {"not present", "not present"};
  return {"not settable", "not settable"};
}

// Each field as a JSON value, from its answer.
std::string JsonValue(const RecordField &f, const std::string &answer) {
  switch (f.kind) {
    case RecordField::Kind::kNumber:
    case RecordField::Kind::kByte:
      return answer;
    case RecordField::Kind::kUuid:
      return answer.empty() ? "null" : '"' + answer + '"';
    case RecordField::Kind::kText:
      break;
  }
  return QuoteAnswer(answer, false);
}

// "151 (Rack Mount Chassis, locked)".
std::string ChassisText(std::uint8_t value) {
  const ChassisType type = DescribeChassisType(value);
  return std::to_string(value) + " (" + (type.name ? type.name : "not a listed type") +
         (type.locked ? ", locked)" : ")");
}

// Each field as a person reads it, from its answer.
std::string TextValue(const SmbiosInfo &info, const RecordField &f, const std::string &answer) {
  switch (f.kind) {
    case RecordField::Kind::kText:
      return QuoteAnswer(answer, true);
    case RecordField::Kind::kUuid:
      return answer.empty() ? WhyNoUuid(info).text : answer;
    case RecordField::Kind::kByte:
      if (f.byte == &SmbiosInfo::chassisType) return ChassisText(info.chassisType);
      break;
    case RecordField::Kind::kNumber:
      break;
  }
  return answer;
}

// What JSON adds after a field: the chassis type's name and lock, the
// reason for no UUID.
std::string JsonExtras(const SmbiosInfo &info, const RecordField &f, const std::string &answer) {
  if (f.kind == RecordField::Kind::kUuid) {
    const char *note = answer.empty() ? WhyNoUuid(info).note : nullptr;
    return std::string("  \"systemUuidNote\": ") + (note ? '"' + std::string(note) + '"' : "null") +
           ",\n";
  }
  if (f.kind != RecordField::Kind::kByte || f.byte != &SmbiosInfo::chassisType) return {};
  const ChassisType type = DescribeChassisType(info.chassisType);
  return std::string("  \"chassisTypeName\": ") +
         (type.name ? '"' + std::string(type.name) + '"' : std::string("null")) +
         ",\n  \"chassisLocked\": " + (type.locked ? "true" : "false") + ",\n";
}

// Identity field `field` of the record's table.
std::string IdentityAnswer(const ComputerIdentity &identity, std::size_t field) {
  char buffer[VARNET_BUFFER_SIZE];
  return std::string(buffer, WriteIdentityField(identity, field, buffer, sizeof buffer));
}

}  // namespace

std::string QuoteForPerson(const std::string &answer) { return QuoteAnswer(answer, true); }

void PrintRecordText(const SmbiosInfo &info, const RecordContext &context, std::FILE *out) {
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    const RecordField &f = kRecordFields[i];
    std::fprintf(out, "%s: %s\n", f.name, TextValue(info, f, Answer(info, i)).c_str());
  }
  if (context.source != nullptr) std::fprintf(out, "source: %s\n", context.source);
  if (context.identity == nullptr) return;
  for (std::size_t field = kComputerMakerField; field < kFieldCount; ++field) {
    const std::string answer = IdentityAnswer(*context.identity, field);
    // Shown where it differs from the record's source (a device tree's board).
    if (field == kIdentitySourceField && (context.source == nullptr || answer == context.source))
      continue;
    const std::size_t id = field - kFirstHardwareIdField;
    const bool isId = field >= kFirstHardwareIdField && id < kHardwareIdCount;
    const HardwareIdParts *parts = context.identity->hardwareIdParts;
    // As --field answers it, the words and texts quoted so that an empty one
    // shows; an ID that is not available says why, as --hwids.
    const std::string shown = !isId || answer.empty() ? QuoteAnswer(answer, true) : answer;
    const std::string why = isId && parts != nullptr ? HardwareIdNote(*parts, id) : "";
    std::fprintf(out, "%s: %s%s\n", DeviceFieldName(field), shown.c_str(),
                 why.empty() ? "" : (" (" + why + ")").c_str());
  }
}

void PrintRecordJson(const SmbiosInfo &info, const RecordContext &context, std::FILE *out) {
  std::fputs("{\n", out);
  if (context.table != nullptr)
    std::fprintf(out, "  \"table\": %s,\n", JsonString(*context.table).c_str());
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    const RecordField &f = kRecordFields[i];
    const std::string answer = Answer(info, i);
    std::fprintf(out, "  \"%s\": %s,\n%s", f.name, JsonValue(f, answer).c_str(),
                 JsonExtras(info, f, answer).c_str());
  }
  if (context.source != nullptr) std::fprintf(out, "  \"source\": \"%s\",\n", context.source);
  if (context.identity != nullptr) {
    const ComputerIdentity &identity = *context.identity;
    for (const std::size_t field : {kComputerMakerField, kComputerModelField, kComputerNameField}) {
      std::fprintf(out, "  \"%s\": %s,\n", DeviceFieldName(field),
                   QuoteAnswer(IdentityAnswer(identity, field), false).c_str());
    }
    std::fputs("  \"hardwareIds\": [", out);
    for (std::size_t id = 0; id < kHardwareIdCount; ++id) {
      std::fprintf(out, "%s\"%s\"", id ? ", " : "",
                   IdentityAnswer(identity, kFirstHardwareIdField + id).c_str());
    }
    std::fputs("],\n", out);
    for (const std::size_t field :
         {kVirtualizationField, kComputerKindField, kIdentitySourceField}) {
      std::fprintf(out, "  \"%s\": %s,\n", DeviceFieldName(field),
                   QuoteAnswer(IdentityAnswer(identity, field), false).c_str());
    }
  }
  std::fprintf(out, "  \"vendorAnswer\": %s,\n  \"modelAnswer\": %s\n}",
               JsonAnswer(info, &SmbiosInfo::biosVendor, defaultVendor).c_str(),
               JsonAnswer(info, &SmbiosInfo::systemProductName, defaultModel).c_str());
}

void PrintFieldsJson(const std::vector<std::size_t> &fields,
                     const std::vector<std::string> &answers, const std::string *table,
                     std::FILE *out) {
  std::string object = "{";
  if (table != nullptr) object += "\"table\": " + JsonString(*table);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t field = fields[i];
    object += object.size() > 1 ? ", \"" : "\"";
    object += std::string(DeviceFieldName(field)) + "\": ";
    object += field < kRecordFieldCount ? JsonValue(kRecordFields[field], answers[i])
                                        : QuoteAnswer(answers[i], false);
  }
  std::fputs((object + "}").c_str(), out);
}

}  // namespace varnet::tool

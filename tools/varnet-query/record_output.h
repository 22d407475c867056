// Shows a record to a person (name: "value" lines) or to a program (JSON).
#pragma once

#include <cstdio>
#include <string>

#include "identity/computer_identity.h"
#include "smbios/smbios_info.h"

namespace varnet::tool {

// An export's answer as a person reads it: quoted, with quotes, backslashes
// and control characters escaped as in the record's text output, so
// trailing spaces and odd characters stay visible.
std::string QuoteForPerson(const std::string &answer);

// What the record does not say about itself.
struct RecordContext {
  const char *source = nullptr;  // where the machine's table came from; null: not shown
  const ComputerIdentity *identity = nullptr;  // the same table's; null: none shown
};

// Every field as GetDeviceField gives it, the identity fields after the
// source. Without a UUID, the text says why.
void PrintRecordText(const SmbiosInfo &info, const RecordContext &context, std::FILE *out);
// One RFC 8259 object: every field by name (the UUID or null, and the
// reason for null in systemUuidNote; the chassis type's name and lock after
// it), then the source if not null, computerMaker, computerModel,
// hardwareIds (15 texts, "" where one is not available), virtualization and
// computerKind, then vendorAnswer and modelAnswer.
void PrintRecordJson(const SmbiosInfo &info, const RecordContext &context, std::FILE *out);
// `answer`, GetDeviceField's for `field`, as a JSON object of that one field,
// valued as in PrintRecordJson().
void PrintFieldJson(std::size_t field, const std::string &answer, std::FILE *out);

}  // namespace varnet::tool

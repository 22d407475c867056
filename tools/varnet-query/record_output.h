// Shows a record to a person (name: "value" lines) or to a program (JSON).
#pragma once

#include <cstdio>
#include <string>

#include "smbios/smbios_info.h"

namespace varnet::tool {

// An export's answer as a person reads it: quoted, with quotes, backslashes
// and control characters escaped as in the record's text output, so
// trailing spaces and odd characters stay visible.
std::string QuoteForPerson(const std::string &answer);

// What the record does not say about itself.
struct RecordContext {
  const char *source = nullptr;  // where the machine's table came from; null: not shown
  bool holdsUuid = true;         // false: no system structure gave the UUID
};

// Without a UUID, the text says so and JSON gives null.
void PrintRecordText(const SmbiosInfo &info, const RecordContext &context, std::FILE *out);
// One RFC 8259 object: every field by name (the chassis type's name and lock
// after it), then the source if not null, then vendorAnswer and modelAnswer.
void PrintRecordJson(const SmbiosInfo &info, const RecordContext &context, std::FILE *out);

}  // namespace varnet::tool

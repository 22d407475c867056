// Shows a record to a person (name: "value" lines) or to a program (JSON).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "identity/computer_identity.h"
#include "smbios/smbios_info.h"

namespace varnet::tool {

// An export's answer as a person reads it: quoted, with quotes, backslashes
// and control characters escaped as in the record's text output, so
// trailing spaces and odd characters stay visible.
std::string QuoteForPerson(const std::string &answer);

// What the record does not say about itself.
struct RecordContext {
  const char *source = nullptr;                // where the answers came from; null: not shown
  const ComputerIdentity *identity = nullptr;  // the same table's; null: none shown
  const std::string *table = nullptr;          // the saved table's path, first in JSON; null: none
};

// Every field as GetDeviceField gives it, the identity fields after the
// source. Without a UUID, and for a hardware ID that is not available, the
// text shows the empty answer and says why.
void PrintRecordText(const SmbiosInfo &info, const RecordContext &context, std::FILE *out);
// One RFC 8259 object, with no newline after it: the table's path if not
// null, every field by name (the UUID or null, and the
// reason for null in systemUuidNote; the chassis type's name and lock after
// it), then the source if not null, computerMaker, computerModel,
// computerName, hardwareIds (15 texts, "" where one is not available), virtualization and
// computerKind, then vendorAnswer and modelAnswer.
void PrintRecordJson(const SmbiosInfo &info, const RecordContext &context, std::FILE *out);
// `answers`, GetDeviceField's for `fields`, as one JSON object of those
// fields in their order, valued as in PrintRecordJson(), on one line with no
// newline after it; the table's path first if `table` is not null.
void PrintFieldsJson(const std::vector<std::size_t> &fields,
                     const std::vector<std::string> &answers, const std::string *table,
                     std::FILE *out);

}  // namespace varnet::tool

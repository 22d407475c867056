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

void PrintRecordText(const SmbiosInfo &info, std::FILE *out);
// One RFC 8259 object: every field by name, then vendorAnswer and modelAnswer.
void PrintRecordJson(const SmbiosInfo &info, std::FILE *out);

}  // namespace varnet::tool

// Shows a record to a person (name: "value" lines) or to a program (JSON).
#pragma once

#include <cstdio>
#include <string>

#include "smbios/smbios_info.h"

namespace varnet::tool {

// A text as a person reads it: quoted, with quotes, backslashes and control
// characters escaped, so trailing spaces and odd bytes stay visible.
std::string QuoteForPerson(const std::string &utf8);

void PrintRecordText(const SmbiosInfo &info, std::FILE *out);
// One RFC 8259 object: every field by name, then vendorAnswer and modelAnswer.
void PrintRecordJson(const SmbiosInfo &info, std::FILE *out);

}  // namespace varnet::tool

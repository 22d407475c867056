// The files that the Linux kernel publishes in /sys/class/dmi/id for a
// table, made the way it makes them, to test the reader of those files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "smbios/smbios_info.h"
#include "tests/table_builder.h"

namespace varnet::testing {

// The id files that hold text, with the structure and offset they come from
// and the record field they fill.
struct IdTextFile {
  const char *name;
  std::uint8_t type;
  std::uint8_t offset;
  WideText SmbiosInfo::*field;
};

extern const IdTextFile kIdTextFiles[];
extern const std::size_t kIdTextFileCount;

// File name -> content, newline included, for a raw table (8-byte header,
// whose version decides the UUID's byte order).
std::map<std::string, std::string> KernelIdFiles(const Bytes &raw);

// How many structures of `type` the table holds.
int StructureCount(const Bytes &raw, std::uint8_t type);

}  // namespace varnet::testing

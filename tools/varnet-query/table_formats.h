// Saved SMBIOS tables in the forms people send them, turned into the raw
// layout that SmbiosInfo decodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnet::tool {

enum class TableFormat { kDetect, kRaw, kDumpBin, kSysfs, kBare };

// "raw", "dump-bin", "sysfs" or "bare"; false for anything else.
bool ParseTableFormat(const std::string &name, TableFormat *format);

struct LoadedTable {
  std::vector<std::uint8_t> raw;  // 8-byte header, then the structures
  std::string error;              // "path: why it could not be read"; empty on success
  std::string warning;            // "path: what looked damaged"; empty for nothing
};

// Reads PATH as `format`, recognising it when kDetect: a folder is a sysfs
// tables folder, and so is a file named DMI with smbios_entry_point beside
// it; "_SM_" or "_SM3_" at offset 0 a dmidecode dump; an 8-byte header whose
// length matches the file a raw table; a file that starts with a whole
// structure, or with a damaged one that starts as a table does
// (StartsLikeATable), a bare structure stream; anything else is not a table
// (a raw table whose header miscounts the file is named as that). In every
// format a table is decoded as the library decodes it, and is an error only
// when its walk finds no structure that the decoder takes in; a walk that
// stopped at damage before the table's end is named in `warning`.
LoadedTable LoadTable(const std::string &path, TableFormat format);

}  // namespace varnet::tool

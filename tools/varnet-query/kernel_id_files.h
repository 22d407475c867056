// The files that the Linux kernel publishes in /sys/class/dmi/id for a
// table, made the way it makes them: for --write-id-files, and for the tests
// of the library's reader of those files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "smbios/smbios_info.h"

namespace varnet::tool {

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
std::map<std::string, std::string> KernelIdFiles(const std::vector<std::uint8_t> &raw);

// Every file name that KernelIdFiles() may give, whatever the table.
std::vector<std::string> KernelIdFileNames();

// The id file that record field `field` (a GetDeviceField number) is read
// from; null for a field the kernel does not publish.
const char *IdFileOf(std::size_t field);

// The kernel lets only root read these (the serial numbers, the UUID).
bool IsRootOnlyIdFile(const std::string &name);

}  // namespace varnet::tool

// varnet-query --write-id-files (Linux): a table's /sys/class/dmi/id, so that
// a host can be tested on it as an ordinary user, in a container or under
// Wine, where the library or Wine reads those files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnet::tool {

// Writes the files that the kernel would publish for `raw` into `folder`
// (made if missing, with the folders above it), each replaced if there and
// those it has none of removed, with the kernel's modes: 0400 for the root-only ones, 0444 for the
// rest. False with "PATH: reason".
bool WriteIdFiles(const std::vector<std::uint8_t> &raw, const std::string &folder,
                  std::string *error);

}  // namespace varnet::tool

// varnet-query --save-table: a table written in the raw layout that --table
// and OpenDeviceTable read, so that tables collected from many machines can
// be decoded anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnet::tool {

// `raw` (an 8-byte header, then the structures) with the header's length
// made what follows it: the structures it announces, or fewer where fewer
// follow. Empty when `raw` is shorter than the header.
std::vector<std::uint8_t> ExactRawTable(const std::vector<std::uint8_t> &raw);

// Writes `bytes` into `path` (UTF-8) whole or not at all: into a file beside
// it, then renamed over it, so that a reader or a failure never meets half a
// table. Only a regular file is replaced. False with "PATH: reason".
bool WriteTableFile(const std::vector<std::uint8_t> &bytes, const std::string &path,
                    std::string *error);

}  // namespace varnet::tool

// Why the firmware's own table of this machine could not be read, and why a
// field of this machine has no answer from it.
#pragma once

#include <cstddef>
#include <string>

namespace varnet::tool {

// Why this machine has no table at all: "neither ... could be read".
std::string WhyNoTable();

// "PATH: reason", with advice where there is some; empty for no error.
std::string WhyTableUnread(int tableError);

// Why field `field` (a GetDeviceField number), answered from `source` (as
// GetDeviceField("source") names it), comes from no table: none was read,
// or the id file it comes from cannot be read or does not exist. Empty when
// the answer is the table's or a device tree's (`source` is then the
// identity source), and for the sources themselves, which are always
// known.
std::string WhyFieldUnanswered(std::size_t field, const std::string &source);

}  // namespace varnet::tool

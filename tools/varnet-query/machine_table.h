// This machine's table as the library reads it: where it came from, and
// why the firmware's own table could not be read.
#pragma once

#include <string>

#include "platform/platform.h"

namespace varnet::tool {

// "table", "id-files", "registry" or "none".
const char *SourceName(TableSource source);

// "PATH: reason", with advice where there is some; empty for no error.
std::string WhyTableUnread(int tableError);

}  // namespace varnet::tool

// Why the firmware's own table of this machine could not be read.
#pragma once

#include <string>

namespace varnet::tool {

// "PATH: reason", with advice where there is some; empty for no error.
std::string WhyTableUnread(int tableError);

}  // namespace varnet::tool

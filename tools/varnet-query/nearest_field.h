// The field a mistyped --field name most likely meant, found as the Python
// binding finds it, so that both suggest the same name.
#pragma once

#include <string>

namespace varnet::tool {

// The field whose name is `name` but for case; else the first, in the
// library's order, whose name holds `name` (3 bytes or more), case aside;
// else the closest spelling, case aside, as Python's
// difflib.get_close_matches(name, names, 1) picks it (a similarity of 0.6
// or more). Empty when none is close or `name` is longer than 64 bytes.
std::string NearestFieldName(const std::string &name);

}  // namespace varnet::tool

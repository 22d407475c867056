// Text that the tool did not decode itself (paths, say) as a JSON string.
#pragma once

#include <string>

namespace varnet::tool {

// `utf8` quoted for JSON: quotes, backslashes and control characters
// escaped, and each byte that starts no well-formed UTF-8 sequence written
// as U+FFFD, so that any file name gives valid JSON.
std::string JsonString(const std::string &utf8);

}  // namespace varnet::tool

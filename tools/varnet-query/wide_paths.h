// Windows gives arguments and takes paths as UTF-16; inside, the tool keeps
// them as UTF-8 so that names outside the ANSI code page survive.
#pragma once

#include <string>

namespace varnet::tool {

std::string Utf8FromWide(const std::wstring &wide);
std::wstring WideFromUtf8(const std::string &utf8);

}  // namespace varnet::tool

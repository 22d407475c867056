#include "tools/varnet-query/text_encoding.h"

namespace varnet::tool {

// Linux has no ANSI code page; the library reads firmware text as UTF-8.
bool CanDecode(TextEncoding encoding) { return encoding == TextEncoding::kUtf8; }

void UseTextEncoding(TextEncoding) {}

}  // namespace varnet::tool

// Windows firmware text is in the ANSI code page, as the system reads it.
#include "platform/platform.h"

namespace varnet {

bool ConvertNarrowText(const char *bytes, std::size_t count, WideText &field) {
  return ConvertAnsiText(bytes, count, field);
}

}  // namespace varnet

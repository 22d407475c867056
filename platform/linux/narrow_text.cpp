// Linux firmware text is taken as UTF-8.
#include "platform/platform.h"

namespace varnet {

bool ConvertNarrowText(const char *bytes, std::size_t count, WideText &field) {
  return ConvertUtf8Text(bytes, count, field);
}

}  // namespace varnet

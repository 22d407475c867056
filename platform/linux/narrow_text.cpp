// Linux firmware text is taken as UTF-8.
#include "platform/platform.h"

namespace varnet {

void ConvertNarrowText(const char *bytes, std::size_t count, WideText &field) {
  ConvertUtf8Text(bytes, count, field);
}

}  // namespace varnet

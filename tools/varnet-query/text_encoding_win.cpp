// The decoder converts firmware text through ConvertNarrowText. Here the tool
// answers that call itself, with the platform's converter for the chosen
// encoding, so the library's own choice in varnet_core is never linked in.
#include "platform/platform.h"
#include "tools/varnet-query/text_encoding.h"

namespace varnet {

namespace {
tool::TextEncoding chosenEncoding = tool::kPlatformEncoding;
}  // namespace

bool ConvertNarrowText(const char *bytes, std::size_t count, WideText &field) {
  if (chosenEncoding == tool::TextEncoding::kUtf8) return ConvertUtf8Text(bytes, count, field);
  return ConvertAnsiText(bytes, count, field);
}

namespace tool {

bool CanDecode(TextEncoding) { return true; }

void UseTextEncoding(TextEncoding encoding) { chosenEncoding = encoding; }

}  // namespace tool
}  // namespace varnet

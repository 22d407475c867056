#define VARNET_BUILDING 1
#include "api/varnet.h"

#include <cstring>

#include "api/shared_state.h"
#include "api/wide_to_utf8.h"

namespace varnet {
namespace {

constexpr char defaultVendor[] = "UNKNOWN";
constexpr char defaultModel[] = "PC";
constexpr std::size_t kLongestAnswer = VARNET_BUFFER_SIZE - 1;

// Writes straight into the caller's buffer: after the first call, a query
// allocates nothing.
int QueryDeviceText(WideText SmbiosInfo::*field, const char *defaultText, char *buffer) {
  if (buffer == nullptr) return 0;
  std::size_t length = 0;
  if (const SmbiosInfo *info = AcquireSharedSmbiosInfo()) {
    const WideText &text = info->*field;
    length = WideToUtf8(text.data(), text.size(), buffer, kLongestAnswer);
  }
  if (length == 0) {
    length = std::strlen(defaultText);
    std::memcpy(buffer, defaultText, length);
  }
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace
}  // namespace varnet

extern "C" {

VARNET_API int VARNET_CALL GetDeviceVendor(char *buffer) {
  return varnet::QueryDeviceText(&varnet::SmbiosInfo::biosVendor, varnet::defaultVendor, buffer);
}

VARNET_API int VARNET_CALL GetDeviceModel(char *buffer) {
  return varnet::QueryDeviceText(&varnet::SmbiosInfo::systemProductName, varnet::defaultModel,
                                 buffer);
}

}  // extern "C"

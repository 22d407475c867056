#define VARNET_BUILDING 1
#include "api/device_answer.h"
#include "api/shared_state.h"
#include "api/varnet.h"

namespace varnet {
namespace {

// Writes straight into the caller's buffer: after the first call, a query
// allocates nothing.
int QueryDeviceText(WideText SmbiosInfo::*field, const char *defaultText, char *buffer) {
  if (buffer == nullptr) return 0;
  const SmbiosInfo *info = AcquireSharedSmbiosInfo();
  const WideText *text = info ? &(info->*field) : nullptr;
  return static_cast<int>(WriteDeviceAnswer(text, defaultText, buffer, VARNET_BUFFER_SIZE));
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

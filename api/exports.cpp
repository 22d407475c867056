#define VARNET_BUILDING 1
#include <cstring>

#include "api/device_answer.h"
#include "api/shared_state.h"
#include "api/varnet.h"

namespace varnet {
namespace {

// The answers are made once, with the record: a query only copies bytes, and
// allocates nothing after the first.
int QueryDeviceText(DeviceAnswer DeviceRecord::*answer, const char *defaultText, char *buffer) {
  if (buffer == nullptr) return 0;
  const DeviceRecord *record = AcquireDeviceRecord();
  if (record == nullptr)
    return static_cast<int>(WriteDeviceAnswer(nullptr, defaultText, buffer, VARNET_BUFFER_SIZE));
  const DeviceAnswer &made = record->*answer;
  std::memcpy(buffer, made.text, static_cast<std::size_t>(made.length) + 1);
  return made.length;
}

}  // namespace
}  // namespace varnet

extern "C" {

VARNET_API int VARNET_CALL GetDeviceVendor(char *buffer) {
  return varnet::QueryDeviceText(&varnet::DeviceRecord::vendor, varnet::defaultVendor, buffer);
}

VARNET_API int VARNET_CALL GetDeviceModel(char *buffer) {
  return varnet::QueryDeviceText(&varnet::DeviceRecord::model, varnet::defaultModel, buffer);
}

}  // extern "C"

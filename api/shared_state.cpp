#include "api/shared_state.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "api/device_answer.h"

namespace varnet {
namespace {

// Interlocked operations only: Windows XP has them, and no thread ever waits.
std::atomic<DeviceRecord *> sharedSmbiosInfo{nullptr};

void FillAnswer(const WideText &field, const char *defaultText, DeviceAnswer *answer) {
  answer->length =
      static_cast<int>(WriteDeviceAnswer(&field, defaultText, answer->text, sizeof answer->text));
}

void DestroyRecord(DeviceRecord *record) {
  record->~DeviceRecord();
  std::free(record);
}

// A record with its answers, or null when memory is short or the table was
// not settled.
DeviceRecord *CreateRecord() {
  void *memory = std::malloc(sizeof(DeviceRecord));
  if (memory == nullptr) return nullptr;
  auto *record = new (memory) DeviceRecord();
  if (!record->info.settled) {
    DestroyRecord(record);
    return nullptr;
  }
  FillAnswer(record->info.biosVendor, defaultVendor, &record->vendor);
  FillAnswer(record->info.systemProductName, defaultModel, &record->model);
  return record;
}

}  // namespace

const DeviceRecord *AcquireDeviceRecord() {
  DeviceRecord *published = sharedSmbiosInfo.load(std::memory_order_acquire);
  if (published != nullptr) return published;
  DeviceRecord *made = CreateRecord();
  if (made == nullptr) return nullptr;
  if (sharedSmbiosInfo.compare_exchange_strong(published, made, std::memory_order_acq_rel,
                                               std::memory_order_acquire))
    return made;
  DestroyRecord(made);  // another thread won: its record is the one
  return published;
}

void ReleaseDeviceRecord() {
  DeviceRecord *record = sharedSmbiosInfo.exchange(nullptr, std::memory_order_acq_rel);
  if (record != nullptr) DestroyRecord(record);
}

}  // namespace varnet

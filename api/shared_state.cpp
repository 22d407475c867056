#include "api/shared_state.h"

#include <cstdlib>

namespace varnet {
namespace {

// The record with its answers, or null when memory is short or the table was
// not settled. The decoded table lives only as long as it takes to make them.
DeviceRecord *CreateRecord() {
  const SmbiosInfo info;
  return info.settled ? MakeDeviceRecord(info) : nullptr;
}

}  // namespace

const DeviceRecord *PublishDeviceRecord() {
  DeviceRecord *published = nullptr;
  DeviceRecord *made = CreateRecord();
  if (made == nullptr) return nullptr;
  if (sharedSmbiosInfo.compare_exchange_strong(published, made, std::memory_order_acq_rel,
                                               std::memory_order_acquire))
    return made;
  std::free(made);  // another thread won: its record is the one
  return published;
}

void ReleaseDeviceRecord() {
  std::free(sharedSmbiosInfo.exchange(nullptr, std::memory_order_acq_rel));
}

}  // namespace varnet

#include "api/shared_state.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/platform.h"

namespace varnet {
namespace {

// Interlocked operations only: Windows XP has no one-time-init primitive.
std::atomic<SmbiosInfo *> sharedSmbiosInfo{nullptr};
std::atomic<bool> creating{false};

SmbiosInfo *CreateRecord() {
  void *memory = std::malloc(sizeof(SmbiosInfo));
  return memory ? new (memory) SmbiosInfo() : nullptr;
}

struct ReleaseAtUnload {
  ~ReleaseAtUnload() { ReleaseSharedSmbiosInfo(); }
} releaseAtUnload;

}  // namespace

SmbiosInfo *AcquireSharedSmbiosInfo() {
  SmbiosInfo *info = sharedSmbiosInfo.load(std::memory_order_acquire);
  if (info != nullptr) return info;
  while (creating.exchange(true, std::memory_order_acquire)) {
    info = sharedSmbiosInfo.load(std::memory_order_acquire);
    if (info != nullptr) return info;
    YieldToOtherThreads();
  }
  info = sharedSmbiosInfo.load(std::memory_order_acquire);
  if (info == nullptr) {
    info = CreateRecord();
    sharedSmbiosInfo.store(info, std::memory_order_release);
  }
  creating.store(false, std::memory_order_release);
  return info;
}

void ReleaseSharedSmbiosInfo() {
  SmbiosInfo *info = sharedSmbiosInfo.exchange(nullptr, std::memory_order_acq_rel);
  if (info == nullptr) return;
  info->~SmbiosInfo();
  std::free(info);
}

}  // namespace varnet

/*
 * Keeps a text either in the inline array or in one owned heap block; a null heap_ means inline.
 * New content is secured before the old block is freed, so a failed allocation changes nothing.
 */
#include "platform/wide_text.h"

#include <cstdlib>
#include <cstring>

namespace varnet {

WideText::~WideText() { FreeUnits(heap_); }

char16_t *WideText::AllocateUnits(std::size_t count) {
  // The division guards the byte count below against wrapping around.
  if (count == 0 || count > static_cast<std::size_t>(-1) / sizeof(char16_t)) return nullptr;
  return static_cast<char16_t *>(std::malloc(count * sizeof(char16_t)));
}

// Not free(nullptr): that is still a call, and a first query's texts are
// mostly inline.
void WideText::FreeUnits(char16_t *units) {
  if (units != nullptr) std::free(units);
}

bool WideText::Assign(const char16_t *units, std::size_t count) {
  if (count <= kInlineUnits) {
    // Copied before heap_ is freed, and with memmove, since `units` may point into this object's
    // own storage.
    std::memmove(inline_, units, count * sizeof(char16_t));
    FreeUnits(heap_);
    heap_ = nullptr;
    size_ = count;
    return true;
  }
  char16_t *copy = AllocateUnits(count);
  if (copy == nullptr) return false;
  std::memcpy(copy, units, count * sizeof(char16_t));
  Adopt(copy, count);
  return true;
}

void WideText::Adopt(char16_t *units, std::size_t count) {
  FreeUnits(heap_);
  heap_ = count ? units : nullptr;
  size_ = count;
  // Ownership was taken even of an empty buffer, so it is released here.
  if (!count) FreeUnits(units);
}

void WideText::Clear() { Adopt(nullptr, 0); }

}  // namespace varnet

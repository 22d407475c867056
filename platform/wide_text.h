// A string of UTF-16 code units that owns its storage and never throws:
// assignment reports a failed allocation and keeps the old content. Short
// texts, as most firmware strings are, live inside the object.
#pragma once

#include <cstddef>

namespace varnet {

class WideText {
 public:
  static constexpr std::size_t kInlineUnits = 31;

  WideText() = default;
  ~WideText();
  WideText(const WideText &) = delete;
  WideText &operator=(const WideText &) = delete;

  // Copies `count` units; false (content unchanged) if memory is short.
  bool Assign(const char16_t *units, std::size_t count);
  // Takes ownership of `units`, which must come from AllocateUnits().
  void Adopt(char16_t *units, std::size_t count);
  void Clear();
  // Replaces the content with what `fill(out)` writes into room for
  // `maxUnits` units, returning the count; `fill` must not fail. False
  // (content unchanged) if memory is short.
  template <class Fill>
  bool FillWith(std::size_t maxUnits, Fill fill) {
    if (maxUnits <= kInlineUnits) {
      const std::size_t count = fill(inline_);
      Adopt(nullptr, 0);
      size_ = count;
      return true;
    }
    char16_t *units = AllocateUnits(maxUnits);
    if (units == nullptr) return false;
    Adopt(units, fill(units));
    return true;
  }

  const char16_t *data() const { return heap_ ? heap_ : inline_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Raw storage for Adopt(); null when memory is short.
  static char16_t *AllocateUnits(std::size_t count);
  static void FreeUnits(char16_t *units);

 private:
  char16_t *heap_ = nullptr;
  std::size_t size_ = 0;
  char16_t inline_[kInlineUnits];  // only the first size_ units are read
};

}  // namespace varnet

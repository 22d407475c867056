// A string of UTF-16 code units that owns its storage and never throws:
// assignment reports a failed allocation and keeps the old content.
#pragma once

#include <cstddef>

namespace varnet {

class WideText {
 public:
  WideText() = default;
  ~WideText();
  WideText(const WideText &) = delete;
  WideText &operator=(const WideText &) = delete;

  // Copies `count` units; false (content unchanged) if memory is short.
  bool Assign(const char16_t *units, std::size_t count);
  // Takes ownership of `units`, which must come from AllocateUnits().
  void Adopt(char16_t *units, std::size_t count);
  void Clear();

  const char16_t *data() const { return units_ ? units_ : &kEmpty; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Raw storage for Adopt(); null when memory is short.
  static char16_t *AllocateUnits(std::size_t count);
  static void FreeUnits(char16_t *units);

 private:
  static constexpr char16_t kEmpty = 0;
  char16_t *units_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace varnet

// The string scanner over every short range, at every alignment, with the
// range's ends on inaccessible pages: a read outside it faults.
#include "platform/find_nul.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace varnet::testing {
namespace {

// A readable page between two that cannot be touched.
class GuardedPage {
 public:
  GuardedPage() : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void *map = mmap(nullptr, 3 * size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return;
    base_ = static_cast<std::uint8_t *>(map);
    if (mprotect(base_ + size_, size_, PROT_READ | PROT_WRITE) != 0) base_ = nullptr;
  }
  ~GuardedPage() {
    if (base_ != nullptr) munmap(base_, 3 * size_);
  }
  std::uint8_t *begin() const { return base_ ? base_ + size_ : nullptr; }
  std::uint8_t *end() const { return begin() + size_; }

 private:
  std::size_t size_;
  std::uint8_t *base_ = nullptr;
};

TEST(FindNul, FindsTheFirstNulAndReadsOnlyTheRange) {
  const GuardedPage page;
  ASSERT_NE(page.begin(), nullptr);
  // Ranges that start at the page's start (a read before faults) and that
  // end at its end (a read past faults), each 0..40 bytes, of bytes that a
  // word-wise test could mistake for NUL, with no NUL, one NUL or two at
  // each place.
  const std::uint8_t kOthers[] = {0x01, 0x80, 0xFF, 0x7F, 0x41, 0x01, 0x01};
  for (int atStart = 0; atStart < 2; ++atStart) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t shift = 0; shift < 16; ++shift) {
        std::uint8_t *from = atStart ? page.begin() + shift : page.end() - length - shift;
        const std::uint8_t *end = from + length;
        for (std::size_t nul = 0; nul <= length; ++nul) {
          for (std::size_t i = 0; i < length; ++i) from[i] = kOthers[i % sizeof kOthers];
          if (nul < length) from[nul] = 0;
          if (nul + 3 < length) from[nul + 3] = 0;
          EXPECT_EQ(FindNul(from, end) - from, static_cast<std::ptrdiff_t>(nul))
              << "length " << length << ", shift " << shift << ", NUL at " << nul;
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnet::testing

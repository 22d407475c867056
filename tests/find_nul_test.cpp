// The string scanners over every short range, at every alignment, with the
// range's ends on inaccessible pages: a read outside it faults.
#include "platform/find_nul.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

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

std::ptrdiff_t FirstNul(const std::uint8_t *from, std::size_t length) {
  std::size_t i = 0;
  while (i < length && from[i] != 0) ++i;
  return static_cast<std::ptrdiff_t>(i);
}

std::ptrdiff_t FirstPair(const std::uint8_t *from, std::size_t length) {
  std::size_t i = 0;
  while (i + 1 < length && (from[i] != 0 || from[i + 1] != 0)) ++i;
  return static_cast<std::ptrdiff_t>(i + 1 < length ? i : length);
}

TEST(FindNul, FindsTheFirstNulOrPairAndReadsOnlyTheRange) {
  const GuardedPage page;
  ASSERT_NE(page.begin(), nullptr);
  // Bytes that a word-wise test could mistake for NUL, and NULs placed
  // alone, in pairs and near each other at every place.
  const std::uint8_t kOthers[] = {0x01, 0x80, 0xFF, 0x7F, 0x41, 0x01, 0x01};
  const std::vector<std::vector<std::size_t>> kNuls = {{}, {0}, {0, 1}, {0, 2}, {0, 3, 4}};
  // Ranges that start at the page's start (a read before faults) and that
  // end at its end (a read past faults), each 0..40 bytes.
  for (int atStart = 0; atStart < 2; ++atStart) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t shift = 0; shift < 16; ++shift) {
        std::uint8_t *from = atStart ? page.begin() + shift : page.end() - length - shift;
        for (const std::vector<std::size_t> &nuls : kNuls) {
          for (std::size_t place = 0; place <= length; ++place) {
            for (std::size_t i = 0; i < length; ++i) from[i] = kOthers[i % sizeof kOthers];
            for (std::size_t nul : nuls) {
              if (place + nul < length) from[place + nul] = 0;
            }
            EXPECT_EQ(FindNul(from, from + length) - from, FirstNul(from, length))
                << "length " << length << ", shift " << shift << ", NUL at " << place;
            EXPECT_EQ(FindNulPair(from, from + length) - from, FirstPair(from, length))
                << "length " << length << ", shift " << shift << ", NULs from " << place;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnet::testing

// SHA-1 (FIPS 180-4), for the name-based UUIDs of the hardware IDs. Not for
// anything that needs a secure hash: these only name a model.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnet {

class Sha1 {
 public:
  void Update(const void *data, std::size_t size);
  // The digest of everything given; the object is spent afterwards.
  void Finish(std::uint8_t (&digest)[20]);

 private:
  void Compress(const std::uint8_t *block);

  std::uint32_t state_[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::uint64_t total_ = 0;  // bytes given so far
  std::uint8_t block_[64] = {};
};

}  // namespace varnet

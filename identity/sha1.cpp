/*
 * Hashes a stream in 64-byte blocks. Update hands whole blocks to Compress, straight from the
 * caller's memory where it can, and gathers the rest in block_; Finish pads through Update and
 * then writes out state_. How full block_ is follows from total_ % 64 alone, so total_ must move
 * with each byte taken.
 */
#include "identity/sha1.h"

#include <cstring>

namespace varnet {
namespace {

// `bits` must be 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotate(std::uint32_t x, int bits) { return (x << bits) | (x >> (32 - bits)); }

std::uint32_t ReadBe32(const std::uint8_t *p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

void Sha1::Compress(const std::uint8_t *block) {
  std::uint32_t w[80];
  for (int i = 0; i < 16; ++i) w[i] = ReadBe32(block + 4 * i);
  for (int i = 16; i < 80; ++i) w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
  // One loop a stage, so that no round tests which stage it is in.
  const auto round = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
    const std::uint32_t t = Rotate(a, 5) + f + e + k + word;
    // From e back to a, so that each takes its neighbour's old value.
    e = d, d = c, c = Rotate(b, 30), b = a, a = t;
  };
  for (int i = 0; i < 20; ++i) round((b & c) | (~b & d), 0x5A827999, w[i]);
  for (int i = 20; i < 40; ++i) round(b ^ c ^ d, 0x6ED9EBA1, w[i]);
  for (int i = 40; i < 60; ++i) round((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[i]);
  for (int i = 60; i < 80; ++i) round(b ^ c ^ d, 0xCA62C1D6, w[i]);
  state_[0] += a, state_[1] += b, state_[2] += c, state_[3] += d, state_[4] += e;
}

void Sha1::Update(const void *data, std::size_t size) {
  const auto *bytes = static_cast<const std::uint8_t *>(data);
  // Only while block_ is empty. With 10 bytes waiting, 100 more go as 54 to fill the block and 46
  // to wait.
  for (; total_ % 64 == 0 && size >= 64; bytes += 64, size -= 64, total_ += 64) Compress(bytes);
  while (size != 0) {
    const std::size_t used = total_ % 64;
    const std::size_t take = size < 64 - used ? size : 64 - used;
    std::memcpy(block_ + used, bytes, take);
    total_ += take, bytes += take, size -= take;
    if (total_ % 64 == 0) Compress(block_);
  }
}

void Sha1::Finish(std::uint8_t (&digest)[20]) {
  // Taken before the padding, which Update also counts in total_.
  const std::uint64_t bits = total_ * 8;
  const std::uint8_t one = 0x80, zero = 0;
  // The padding may need another block: 60 bytes grow to 61, then 120, and the length makes 128.
  Update(&one, 1);
  while (total_ % 64 != 56) Update(&zero, 1);
  std::uint8_t length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  Update(length, 8);
  for (int i = 0; i < 20; ++i)
    digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
}

}  // namespace varnet

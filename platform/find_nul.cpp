#include "platform/find_nul.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnet {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first flag is the lowest");

constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The 8 bytes at `at`, with the top bit set in each byte that is 0 and in
// none before the first such (a borrow runs only upwards), so the lowest
// set bit marks the first NUL.
std::uint64_t NulFlags(const std::uint8_t *at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return (word - kLowBits) & ~word & kHighBits;
}

}  // namespace

const std::uint8_t *FindNul(const std::uint8_t *from, const std::uint8_t *end) {
  const std::uint8_t *at = from;
#if defined(__SSE2__)
  for (; end - at >= 16; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    const int nuls = _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128()));
    if (nuls != 0) return at + __builtin_ctz(static_cast<unsigned>(nuls));
  }
#endif
  for (; end - at >= 8; at += 8) {
    if (const std::uint64_t flags = NulFlags(at)) return at + __builtin_ctzll(flags) / 8;
  }
  if (at == end) return end;
  // Fewer than 8 left: the range's last 8 bytes, where it has them; those
  // before `at` are known not to be NUL.
  if (end - from >= 8) {
    const std::uint64_t flags = NulFlags(end - 8);
    return flags != 0 ? end - 8 + __builtin_ctzll(flags) / 8 : end;
  }
  while (at < end && *at != 0) ++at;
  return at;
}

const std::uint8_t *FindNulPair(const std::uint8_t *from, const std::uint8_t *end) {
  const std::uint8_t *at = from;
#if defined(__SSE2__)
  // 16 places at a time, each byte beside the one after it.
  for (; end - at >= 17; at += 16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 1));
    const int pairs = _mm_movemask_epi8(_mm_cmpeq_epi8(here, zero)) &
                      _mm_movemask_epi8(_mm_cmpeq_epi8(next, zero));
    if (pairs != 0) return at + __builtin_ctz(static_cast<unsigned>(pairs));
  }
#endif
  while (end - at >= 2) {
    at = FindNul(at, end - 1);
    if (at == end - 1) break;
    if (at[1] == 0) return at;
    at += 2;  // at[1] is not NUL, so no pair starts there
  }
  return end;
}

}  // namespace varnet

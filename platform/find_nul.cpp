#include "platform/find_nul.h"

#include <cstddef>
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

// Which of the 8 bytes is the first that NulFlags() flags (`flags` not 0):
// the lowest flag alone, moved to the bottom of its byte k, times a constant
// whose byte 7 - k is k, leaves k in the top byte. Not a count of trailing
// zeros: GCC makes that a call of libgcc's __ctzdi2 on 32-bit ARM and on
// RISC-V, and the library would need libgcc_s there.
std::size_t FirstFlagged(std::uint64_t flags) {
  const std::uint64_t lowest = flags & (~flags + 1);
  return static_cast<std::size_t>(((lowest >> 7) * 0x0001020304050607u) >> 56);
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
    if (const std::uint64_t flags = NulFlags(at)) return at + FirstFlagged(flags);
  }
  if (at == end) return end;
  // Fewer than 8 left: the range's last 8 bytes, where it has them; those
  // before `at` are known not to be NUL.
  if (end - from >= 8) {
    const std::uint64_t flags = NulFlags(end - 8);
    return flags != 0 ? end - 8 + FirstFlagged(flags) : end;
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

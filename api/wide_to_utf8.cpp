#include "api/wide_to_utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnet {
namespace {

bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::size_t EncodedSize(unsigned u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

bool StartsPair(const char16_t *units, std::size_t count, std::size_t i) {
  return IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1]);
}

void Encode(unsigned u, char *out) {
  if (u < 0x80) {
    out[0] = static_cast<char>(u);
  } else if (u < 0x800) {
    out[0] = static_cast<char>(0xC0 | (u >> 6));
    out[1] = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out[0] = static_cast<char>(0xE0 | (u >> 12));
    out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
  }
}

#if defined(__SSE2__)
bool AreAscii(__m128i eight) {
  const __m128i high = _mm_and_si128(eight, _mm_set1_epi16(static_cast<short>(0xFF80)));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
}

__m128i LoadEight(const char16_t *units) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
}
#endif

// Firmware text is mostly ASCII: copies the leading ASCII units of the
// first `most`, a byte a unit (eight at once where SSE2 is), and answers
// how many.
std::size_t CopyAscii(const char16_t *units, std::size_t most, char *out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; most - i >= 8 && AreAscii(LoadEight(units + i)); i += 8) {
    const __m128i eight = LoadEight(units + i);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(eight, eight));
  }
#endif
  for (; i < most && units[i] < 0x80; ++i) out[i] = static_cast<char>(units[i]);
  return i;
}

// Where the text does not fit: unit by unit, as WideToUtf8() cuts it.
__attribute__((cold, noinline)) std::size_t CutLength(const char16_t *units, std::size_t count,
                                                      std::size_t capacity) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const bool pair = StartsPair(units, count, i);
    const std::size_t size = pair ? 6 : EncodedSize(units[i]);
    if (capacity - length < size) break;
    length += size;
    i += pair;
  }
  return length;
}

}  // namespace

std::size_t WideToUtf8(const char16_t *units, std::size_t count, char *out, std::size_t capacity) {
  std::size_t length = 0;
  std::size_t i = 0;
  while (i < count) {
    const std::size_t room = capacity - length;
    const std::size_t run = CopyAscii(units + i, count - i < room ? count - i : room, out + length);
    i += run;
    length += run;
    if (i == count) break;
    const unsigned u = units[i];
    // A pair is one character: a cut keeps both halves or neither.
    const bool pair = StartsPair(units, count, i);
    if (capacity - length < (pair ? 6 : EncodedSize(u))) break;
    Encode(u, out + length);
    length += EncodedSize(u);
    ++i;
    if (pair) {
      Encode(units[i++], out + length);
      length += 3;
    }
  }
  return length;
}

std::size_t Utf8Length(const char16_t *units, std::size_t count, std::size_t capacity) {
  // A pair takes 6 bytes, as its halves do on their own: uncut, the length
  // is the sum of the units'.
  std::size_t length = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; count - i >= 8 && AreAscii(LoadEight(units + i)); i += 8) length += 8;
#endif
  for (; i < count; ++i) length += 1 + (units[i] >= 0x80) + (units[i] >= 0x800);
  return length <= capacity ? length : CutLength(units, count, capacity);
}

}  // namespace varnet

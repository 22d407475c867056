// Firmware text taken as UTF-8, as Linux reads it. Each ill-formed sequence becomes one
// U+FFFD per maximal subpart, as browsers and Python's "replace" do.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.h"

namespace varnet {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct LeadByte {
  int continuations;       // bytes that follow the lead
  std::uint8_t secondLow;  // the allowed range of the first continuation
  std::uint8_t secondHigh;
  std::uint32_t bits;  // payload bits of the lead
};

// False for bytes that can't start a sequence (continuations, C0, C1, F5..FF).
bool ClassifyLead(std::uint8_t b, LeadByte *lead) {
  if (b >= 0xC2 && b <= 0xDF)
    *lead = {1, 0x80, 0xBF, b & 0x1Fu};
  else if (b == 0xE0)
    *lead = {2, 0xA0, 0xBF, 0};
  else if (b == 0xED)
    *lead = {2, 0x80, 0x9F, 0x0D};
  else if (b >= 0xE1 && b <= 0xEF)
    *lead = {2, 0x80, 0xBF, b & 0x0Fu};
  else if (b == 0xF0)
    *lead = {3, 0x90, 0xBF, 0};
  else if (b >= 0xF1 && b <= 0xF3)
    *lead = {3, 0x80, 0xBF, b & 0x07u};
  else if (b == 0xF4)
    *lead = {3, 0x80, 0x8F, 4};
  else
    return false;
  return true;
}

// Decodes the sequence at `in`; `used` gets the bytes consumed (at least 1).
// Returns the code point, or the replacement for an ill-formed subpart.
std::uint32_t DecodeOne(const std::uint8_t *in, std::size_t available, std::size_t *used) {
  *used = 1;
  if (in[0] < 0x80) return in[0];
  LeadByte lead;
  if (!ClassifyLead(in[0], &lead)) return kReplacement;
  std::uint32_t codePoint = lead.bits;
  for (int i = 1; i <= lead.continuations; ++i) {
    if (static_cast<std::size_t>(i) >= available) return kReplacement;
    const std::uint8_t low = i == 1 ? lead.secondLow : 0x80;
    const std::uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
    if (in[i] < low || in[i] > high) return kReplacement;
    codePoint = (codePoint << 6) | (in[i] & 0x3Fu);
    *used = static_cast<std::size_t>(i) + 1;
  }
  return codePoint;
}

// Firmware text is mostly ASCII: widens the next 16 or 8 bytes at once when
// they are all ASCII, and answers how many it widened (0 for none).
std::size_t WidenAscii(const std::uint8_t *in, std::size_t available, char16_t *out) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  auto *to = reinterpret_cast<__m128i *>(out);
  if (available >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    if (_mm_movemask_epi8(bytes) == 0) {
      _mm_storeu_si128(to, _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(to + 1, _mm_unpackhi_epi8(bytes, zero));
      return 16;
    }
  }
  if (available >= 8) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
    if ((_mm_movemask_epi8(bytes) & 0xFF) == 0) {
      _mm_storeu_si128(to, _mm_unpacklo_epi8(bytes, zero));
      return 8;
    }
  }
#else
  (void)in, (void)available, (void)out;
#endif
  return 0;
}

// Writes at most `count` units: a byte never yields more than one unit, and
// four bytes yield at most two.
std::size_t DecodeUtf8(const std::uint8_t *in, std::size_t count, char16_t *units) {
  std::size_t written = 0;
  for (std::size_t at = 0; at < count;) {
    const std::size_t widened = WidenAscii(in + at, count - at, units + written);
    if (widened != 0) {
      at += widened;
      written += widened;
      continue;
    }
    if (in[at] < 0x80) {
      units[written++] = in[at++];
      continue;
    }
    std::size_t used;
    const std::uint32_t codePoint = DecodeOne(in + at, count - at, &used);
    at += used;
    if (codePoint > 0xFFFF) {
      units[written++] = static_cast<char16_t>(0xD7C0 + (codePoint >> 10));
      units[written++] = static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
    } else {
      units[written++] = static_cast<char16_t>(codePoint);
    }
  }
  return written;
}

}  // namespace

bool ConvertUtf8Text(const char *bytes, std::size_t count, WideText &field) {
  const auto *in = reinterpret_cast<const std::uint8_t *>(bytes);
  return field.FillWith(count,
                        [in, count](char16_t *units) { return DecodeUtf8(in, count, units); });
}

}  // namespace varnet

/*
 * Turns UTF-8 bytes into UTF-16 units in one forward pass. Each next_code_point call moves the
 * index at least one byte, so decode_text ends on ill-formed input too; surrogate halves pass
 * through the reader and are paired or replaced in decode_text.
 */
#include "text_decoding.h"

#define REPLACEMENT 0xFFFDu

/* The code point of the sequence at text[*at], surrogate halves included,
   moving *at past it; REPLACEMENT past its longest well-formed start when
   it is ill-formed. */
static uint32_t next_code_point(const unsigned char *text, size_t length, size_t *at) {
  unsigned lead = text[*at], low = 0x80, high = 0xBF;
  size_t count, i;
  uint32_t point;
  *at += 1;
  if (lead < 0x80) return lead;
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 1, point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 2, point = lead & 0x0Fu;
    /* Turns away overlong forms; 0xED gets no such bound, so a half such as ED A0 80 (0xD800) gets
       through. */
    if (lead == 0xE0) low = 0xA0;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 3, point = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return REPLACEMENT;
  }
  for (i = 0; i < count; i++, low = 0x80, high = 0xBF) {
    /* The byte that fails is not consumed but read next as a lead: E2 82 41 gives one REPLACEMENT,
       then 'A'. */
    if (*at >= length || text[*at] < low || text[*at] > high) return REPLACEMENT;
    point = point << 6 | (text[*at] & 0x3Fu);
    *at += 1;
  }
  return point;
}

static int is_high_half(uint32_t point) { return point >= 0xD800 && point <= 0xDBFF; }
static int is_low_half(uint32_t point) { return point >= 0xDC00 && point <= 0xDFFF; }

size_t decode_text(const unsigned char *text, size_t length, uint16_t *units) {
  size_t at = 0, count = 0, after_high;
  uint32_t point, next;
  while (at < length) {
    point = next_code_point(text, length, &at);
    if (is_high_half(point)) {
      after_high = at;
      /* At the end of the text 0 stands in: no low half, so the high one is replaced. */
      next = at < length ? next_code_point(text, length, &at) : 0;
      if (is_low_half(next)) {
        units[count++] = (uint16_t)point;
        units[count++] = (uint16_t)next;
        continue;
      }
      at = after_high; /* whatever follows a lone half is read on its own */
      point = REPLACEMENT;
    } else if (is_low_half(point)) {
      point = REPLACEMENT;
    }
    if (point > 0xFFFF) {
      /* U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00. */
      point -= 0x10000;
      units[count++] = (uint16_t)(0xD800 + (point >> 10));
      units[count++] = (uint16_t)(0xDC00 + (point & 0x3FF));
    } else {
      units[count++] = (uint16_t)point;
    }
  }
  return count;
}

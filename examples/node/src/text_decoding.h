/* The library's UTF-8 answers as UTF-16, for JavaScript's strings. */
#ifndef VARNET_NODE_TEXT_DECODING_H
#define VARNET_NODE_TEXT_DECODING_H

#include <stddef.h>
#include <stdint.h>

/* Decodes the `length` bytes at `text` into `units` (room for `length`
   units: never more come out) and returns how many it wrote. The library
   encodes each UTF-16 unit of the firmware's text on its own, so a
   character beyond U+FFFF arrives as two 3-byte sequences, one per
   surrogate half: a high half followed by a low one becomes that one
   character, as does its 4-byte form. A half left alone, and each
   ill-formed sequence (its longest well-formed start), becomes U+FFFD. */
size_t decode_text(const unsigned char *text, size_t length, uint16_t *units);

#endif

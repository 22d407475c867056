/*
 * Turns the SHA-1 digest of a namespace and a name into a UUID's text, using the first 16 of its
 * 20 bytes.
 */
#include "identity/name_uuid.h"

namespace varnet {

std::size_t NameUuid::Finish(char *out) {
  std::uint8_t digest[20];
  sha1_.Finish(digest);
  digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0F) | 0x50);  // version 5
  digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3F) | 0x80);  // RFC 4122's variant
  static const char kDigits[] = "0123456789abcdef";
  std::size_t length = 0;
  for (int i = 0; i < 16; ++i) {
    // Dashes precede bytes 4, 6, 8 and 10: 32 digits and 4 dashes make 36.
    if (i == 4 || i == 6 || i == 8 || i == 10) out[length++] = '-';
    out[length++] = kDigits[digest[i] >> 4];
    out[length++] = kDigits[digest[i] & 15];
  }
  return length;
}

}  // namespace varnet

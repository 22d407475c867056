// Name-based UUIDs, version 5 (RFC 4122): SHA-1 of a namespace and a name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "identity/sha1.h"

namespace varnet {

class NameUuid {
 public:
  // `space`: the namespace's 16 bytes, in the order the UUID is written.
  explicit NameUuid(const std::uint8_t (&space)[16]) { sha1_.Update(space, sizeof space); }
  // More bytes of the name.
  void Add(const void *bytes, std::size_t size) { sha1_.Update(bytes, size); }
  // The UUID in lower case, 8-4-4-4-12: 36 bytes into `out`, no NUL;
  // returns 36. The object is spent afterwards.
  std::size_t Finish(char *out);

 private:
  Sha1 sha1_;
};

}  // namespace varnet

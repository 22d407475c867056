#include "platform/flat_tree.h"

#include "platform/find_nul.h"

namespace varnet {
namespace {

constexpr std::uint32_t kMagic = 0xd00dfeed;
constexpr std::size_t kHeaderSize = 40;  // from version 17, which gives the struct block's size
constexpr std::uint32_t kBeginNode = 1, kEndNode = 2, kProp = 3, kNop = 4, kEnd = 9;

std::uint32_t ReadBe32(const std::uint8_t *bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// A block [offset, offset + size) that lies inside the blob's `total` bytes.
bool Within(std::uint32_t offset, std::uint32_t size, std::uint32_t total) {
  return offset <= total && size <= total - offset;
}

struct Walk {
  const std::uint8_t *at;   // the next token, 4-aligned from the block's start
  const std::uint8_t *end;  // of the struct block
  const std::uint8_t *strings;
  std::uint32_t stringsSize;
};

// Past `count` bytes, rounded up to the tokens' 4-byte alignment; false
// when that leaves the block.
bool Skip(Walk &w, std::size_t count) {
  const std::size_t padded = (count + 3) & ~std::size_t{3};
  if (padded < count || padded > static_cast<std::size_t>(w.end - w.at)) return false;
  w.at += padded;
  return true;
}

// The next token that is not a NOP; false at the block's end.
bool NextToken(Walk &w, std::uint32_t &token) {
  do {
    if (w.end - w.at < 4) return false;
    token = ReadBe32(w.at);
    w.at += 4;
  } while (token == kNop);
  return true;
}

// The property's name: a NUL-ended text inside the strings block, else
// null (a damaged blob).
const std::uint8_t *NameAt(const Walk &w, std::uint32_t offset) {
  if (offset >= w.stringsSize) return nullptr;
  const std::uint8_t *end = w.strings + w.stringsSize;
  return FindNul(w.strings + offset, end) == end ? nullptr : w.strings + offset;
}

bool NameIs(const std::uint8_t *text, const char *name) {
  for (; *text != 0 && *name != 0; ++text, ++name) {
    if (*text != static_cast<std::uint8_t>(*name)) return false;
  }
  return *text == 0 && *name == 0;
}

// One property, its token read: kept when it is one of ours. False when it
// runs out of its block or its name out of the strings.
bool ReadProperty(Walk &w, DeviceTreeRoot &root) {
  if (w.end - w.at < 8) return false;
  const std::uint32_t length = ReadBe32(w.at), nameOffset = ReadBe32(w.at + 4);
  w.at += 8;
  const std::uint8_t *value = w.at, *name = NameAt(w, nameOffset);
  if (name == nullptr || !Skip(w, length)) return false;
  for (std::size_t id = 0; id < kTreePropertyCount; ++id) {
    TreeProperty &p = root.properties[id];
    // The first of two alike is kept; a property over the limit is refused.
    if (p.bytes != nullptr || !NameIs(name, TreePropertyName(id))) continue;
    p.bytes = value;
    p.size = length <= kTreePropertyLimit ? length : 0;
  }
  return true;
}

// The root node's name and properties, up to its first child or its end.
bool ReadRoot(Walk &w, DeviceTreeRoot &root) {
  std::uint32_t token;
  if (!NextToken(w, token) || token != kBeginNode) return false;
  const std::uint8_t *nul = FindNul(w.at, w.end);
  if (nul == w.end || !Skip(w, static_cast<std::size_t>(nul - w.at) + 1)) return false;
  while (NextToken(w, token)) {
    if (token == kBeginNode || token == kEndNode || token == kEnd) return true;
    if (token != kProp || !ReadProperty(w, root)) return false;
  }
  return false;
}

}  // namespace

bool IsFlatTree(const std::uint8_t *blob, std::size_t size) {
  return blob != nullptr && size >= 4 && ReadBe32(blob) == kMagic;
}

bool ReadFlatTreeRoot(const std::uint8_t *blob, std::size_t size, DeviceTreeRoot &root) {
  root = DeviceTreeRoot{};
  if (!IsFlatTree(blob, size) || size < kHeaderSize) return false;
  const std::uint32_t total = ReadBe32(blob + 4), structOffset = ReadBe32(blob + 8),
                      stringsOffset = ReadBe32(blob + 12), version = ReadBe32(blob + 20),
                      stringsSize = ReadBe32(blob + 32), structSize = ReadBe32(blob + 36);
  if (version < 17 || total > size || total < kHeaderSize || structOffset % 4 != 0 ||
      !Within(structOffset, structSize, total) || !Within(stringsOffset, stringsSize, total))
    return false;
  Walk w = {blob + structOffset, blob + structOffset + structSize, blob + stringsOffset,
            stringsSize};
  if (ReadRoot(w, root)) return true;
  root = DeviceTreeRoot{};
  return false;
}

}  // namespace varnet

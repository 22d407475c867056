#include "platform/flat_tree.h"

#include "platform/find_nul.h"

namespace varnet {
namespace {

constexpr std::uint32_t kMagic = 0xd00dfeed;
// Version 17's header gives the struct block's size; version 16's, 4 bytes
// shorter, does not: its block runs to the blob's end, as libfdt reads it.
constexpr std::size_t kHeaderSize = 40, kVersion16HeaderSize = 36;
constexpr std::uint32_t kBeginNode = 1, kEndNode = 2, kProp = 3, kNop = 4, kEnd = 9;

std::uint32_t ReadBe32(const std::uint8_t *bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// A block [offset, offset + size) that lies inside the blob's `total` bytes.
std::size_t Length(const char *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

bool Within(std::uint32_t offset, std::uint32_t size, std::uint32_t total) {
  return offset <= total && size <= total - offset;
}

struct Walk {
  const std::uint8_t *at;   // the next token, 4-aligned from the block's start
  const std::uint8_t *end;  // of the struct block
  const std::uint8_t *strings;
  // The names that a NUL ends: those that start before the block's last
  // NUL, found once, so that each name costs no scan of the block.
  std::uint32_t namesEnd;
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
  return offset < w.namesEnd ? w.strings + offset : nullptr;
}

// One past the last NUL of the `size` bytes at `strings`; 0 for none.
std::uint32_t NamesEnd(const std::uint8_t *strings, std::uint32_t size) {
  while (size != 0 && strings[size - 1] != 0) --size;
  return size;
}

// Whether the NUL-ended `text` is the `count` bytes at `name`.
bool NameIs(const std::uint8_t *text, const char *name, std::size_t count) {
  std::size_t i = 0;
  while (i < count && text[i] != 0 && text[i] == static_cast<std::uint8_t>(name[i])) ++i;
  return i == count && text[i] == 0;
}

// The property `name` of the node whose path from the root is `node` (empty
// for the root): one of ours, else kTreePropertyCount.
std::size_t PropertyId(const std::uint8_t *node, const std::uint8_t *name) {
  for (std::size_t id = 0; id < kTreePropertyCount; ++id) {
    const char *path = TreePropertyName(id);
    std::size_t slash = 0;
    for (std::size_t i = 0; path[i] != 0; ++i) {
      if (path[i] == '/') slash = i + 1;
    }
    const bool inNode = slash == 0 ? *node == 0 : NameIs(node, path, slash - 1);
    if (inNode && NameIs(name, path + slash, Length(path + slash))) return id;
  }
  return kTreePropertyCount;
}

// One property of `node`, its token read: kept when it is one of ours; the
// last of two alike, as fwupd takes it. False when it runs out of its block
// or its name out of the strings.
bool ReadProperty(Walk &w, const std::uint8_t *node, DeviceTreeRoot &root) {
  if (w.end - w.at < 8) return false;
  const std::uint32_t length = ReadBe32(w.at), nameOffset = ReadBe32(w.at + 4);
  w.at += 8;
  const std::uint8_t *value = w.at, *name = NameAt(w, nameOffset);
  if (name == nullptr || !Skip(w, length)) return false;
  const std::size_t id = node == nullptr ? std::size_t{kTreePropertyCount} : PropertyId(node, name);
  // A property over the limit is refused, as if missing.
  if (id < kTreePropertyCount)
    root.properties[id] =
        length <= kTreePropertyLimit ? TreeProperty{value, length} : TreeProperty{};
  return true;
}

// Whether the NUL-ended `name` holds "fw-cfg".
bool HasFwCfg(const std::uint8_t *name) {
  constexpr char kWord[] = "fw-cfg";
  for (; *name != 0; ++name) {
    std::size_t i = 0;
    while (kWord[i] != 0 && name[i] == static_cast<std::uint8_t>(kWord[i])) ++i;
    if (kWord[i] == 0) return true;
  }
  return false;
}

// A node's name, its token read: NUL-ended inside the block; null else.
const std::uint8_t *ReadNodeName(Walk &w) {
  const std::uint8_t *name = w.at, *nul = FindNul(w.at, w.end);
  if (nul == w.end || !Skip(w, static_cast<std::size_t>(nul - w.at) + 1)) return nullptr;
  return name;
}

// The root node and its children, NOPs passed over: the root's properties,
// those of the children we name, and whether one is a firmware-config
// device. False for a block that runs out before the root's end.
bool ReadRoot(Walk &w, DeviceTreeRoot &root) {
  std::uint32_t token;
  if (!NextToken(w, token) || token != kBeginNode || ReadNodeName(w) == nullptr) return false;
  static constexpr std::uint8_t kRootPath[] = {0};
  const std::uint8_t *node = kRootPath;  // the node whose properties we read; null: none
  std::size_t depth = 1;
  while (NextToken(w, token)) {
    if (token == kBeginNode) {
      const std::uint8_t *name = ReadNodeName(w);
      if (name == nullptr) return false;
      node = ++depth == 2 ? name : nullptr;
      if (depth == 2 && HasFwCfg(name)) root.fwCfg = true;
    } else if (token == kEndNode) {
      if (--depth == 0) return true;
      node = nullptr;  // a node's properties come before its children
    } else if (token == kEnd) {
      return false;  // the block ends before the root does: a damaged blob
    } else if (token != kProp || !ReadProperty(w, node, root)) {
      return false;
    }
  }
  return false;
}

}  // namespace

bool IsFlatTree(const std::uint8_t *blob, std::size_t size) {
  return blob != nullptr && size >= 4 && ReadBe32(blob) == kMagic;
}

bool ReadFlatTreeRoot(const std::uint8_t *blob, std::size_t size, DeviceTreeRoot &root) {
  root = DeviceTreeRoot{};
  if (!IsFlatTree(blob, size) || size < kVersion16HeaderSize) return false;
  const std::uint32_t total = ReadBe32(blob + 4), structOffset = ReadBe32(blob + 8),
                      stringsOffset = ReadBe32(blob + 12), version = ReadBe32(blob + 20),
                      stringsSize = ReadBe32(blob + 32);
  const std::size_t header = version == 16 ? kVersion16HeaderSize : kHeaderSize;
  if (version < 16 || size < header || total > size || total < header) return false;
  const std::uint32_t structSize =
      version == 16 ? (structOffset <= total ? total - structOffset : 1) : ReadBe32(blob + 36);
  if (structOffset % 4 != 0 || !Within(structOffset, structSize, total) ||
      !Within(stringsOffset, stringsSize, total))
    return false;
  Walk w = {blob + structOffset, blob + structOffset + structSize, blob + stringsOffset,
            NamesEnd(blob + stringsOffset, stringsSize)};
  if (ReadRoot(w, root)) return true;
  root = DeviceTreeRoot{};
  return false;
}

}  // namespace varnet

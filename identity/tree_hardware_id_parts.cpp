// The hardware IDs' parts that fwupd takes from a device tree's root, as
// `fwupdtool hwids` shows them: Manufacturer, Family and ProductName.
#include "identity/tree_identity.h"
#include "identity/tree_strings.h"

namespace varnet {
namespace {

// fwupd takes a property only when every byte of it is printable ASCII or
// a NUL: a model holding a tab or an accented letter is passed over.
bool Readable(const TreeProperty &p) {
  if (p.size == 0) return false;
  for (std::size_t i = 0; i < p.size; ++i) {
    const std::uint8_t byte = p.bytes[i];
    if (byte != 0 && (byte < 0x20 || byte > 0x7e)) return false;
  }
  return true;
}

// The first string of `own` where fwupd reads it, else `fallback`.
TreeString OwnOr(const TreeProperty &own, const TreeString &fallback) {
  return Readable(own) ? NthTreeString(own, 0) : fallback;
}

bool Fill(HardwareIdParts &parts, HardwareIdPart part, const TreeString &text) {
  if (parts.present[part] || !text.present) return true;
  if (!ConvertUtf8Text(reinterpret_cast<const char *>(text.bytes), text.count, parts.values[part]))
    return false;
  parts.present[part] = parts.asGiven[part] = true;
  return true;
}

}  // namespace

bool AddTreeHardwareIdParts(const DeviceTreeRoot &root, HardwareIdParts &parts) {
  // Without a compatible list that it reads, fwupd takes nothing of the tree.
  const TreeProperty &compatible = root[kTreeCompatible];
  if (!Readable(compatible)) return true;
  const TreeString first = NthTreeString(compatible, 0);
  return Fill(parts, kManufacturer, OwnOr(root[kTreeVendor], CommaPart(first, 0))) &&
         Fill(parts, kFamily, OwnOr(root[kTreeModelName], NthTreeString(compatible, 1))) &&
         Fill(parts, kProductName, OwnOr(root[kTreeModel], CommaPart(first, 1)));
}

}  // namespace varnet

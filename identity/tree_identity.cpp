#include "identity/tree_identity.h"

#include "identity/maker_name.h"
#include "identity/tree_strings.h"
#include "identity/vendor_prefixes.h"
#include "platform/platform.h"

namespace varnet {
namespace {

// The chassis types that device trees name.
constexpr const char *kChassisWords[] = {"desktop", "tablet",  "laptop", "convertible",
                                         "server",  "handset", "watch",  "embedded"};

// `text` has a count and no sure NUL, while `word` ends at its NUL. Both must end together, so
// "lap" does not match "laptop".
bool Equals(const TreeString &text, const char *word) {
  std::size_t i = 0;
  for (; i < text.count && word[i] != 0; ++i) {
    if (text.bytes[i] != static_cast<std::uint8_t>(word[i])) return false;
  }
  return i == text.count && word[i] == 0;
}

const char *KindOf(const TreeProperty &chassisType) {
  const TreeString text = NthTreeString(chassisType, 0);
  for (const char *word : kChassisWords) {
    // The constant rather than the tree's bytes, so the kind stays valid after the tree is gone.
    if (Equals(text, word)) return word;
  }
  return "";
}

bool Convert(const TreeString &text, WideText &out) {
  return ConvertUtf8Text(reinterpret_cast<const char *>(text.bytes), text.count, out);
}

// The vendor where it names one; else the first compatible's prefix, by
// the registry's name for it where it has one.
bool ReadMaker(const DeviceTreeRoot &root, WideText &maker) {
  if (!Convert(NthTreeString(root[kTreeVendor], 0), maker)) return false;
  // A vendor of white space alone counts as missing.
  if (!Trim({maker.data(), maker.size()}).empty()) return true;
  // "raspberrypi,4-model-b" gives "raspberrypi", which is looked up; a prefix that is not listed
  // becomes the maker as it stands.
  const TreeString prefix = CommaPart(NthTreeString(root[kTreeCompatible], 0), 0);
  const char *name = VendorPrefixName(prefix.bytes, prefix.count);
  if (name == nullptr) return Convert(prefix, maker);
  std::size_t length = 0;
  while (name[length] != 0) ++length;
  return ConvertUtf8Text(name, length, maker);
}

}  // namespace

bool ReadTreeNames(const DeviceTreeRoot &root, TreeNames &names) {
  names.kind = KindOf(root[kTreeChassisType]);
  // The maker is not read once the model fails, so `names` may be half filled on false.
  return Convert(NthTreeString(root[kTreeModel], 0), names.model) && ReadMaker(root, names.maker);
}

ComputerIdentity TreeIdentity(const TreeNames &names, const HardwareIdParts &parts) {
  ComputerIdentity identity;
  const TextRange maker = Trim({names.maker.data(), names.maker.size()});
  // MakerName promises a non-empty result only for a non-empty text.
  identity.maker = maker.empty() ? maker : MakerName(maker);
  identity.model = Trim({names.model.data(), names.model.size()});
  identity.kind = names.kind;
  identity.hardwareIdParts = &parts;
  identity.source = IdentitySource::kDeviceTree;
  return identity;
}

ComputerIdentity RootIdentity(const DeviceTreeRoot &root, const TreeNames &names,
                              const HardwareIdParts &parts) {
  if (root.found()) return TreeIdentity(names, parts);
  ComputerIdentity none;
  none.hardwareIdParts = &parts;
  return none;
}

}  // namespace varnet

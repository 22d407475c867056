#include "identity/tree_identity.h"

#include "identity/maker_name.h"
#include "identity/tree_hypervisor.h"
#include "identity/tree_kind.h"
#include "identity/tree_model.h"
#include "identity/tree_strings.h"
#include "identity/vendor_prefixes.h"
#include "identity/virtualization.h"
#include "platform/platform.h"

namespace varnet {
namespace {

bool Convert(const TreeString &text, WideText &out) {
  return ConvertUtf8Text(reinterpret_cast<const char *>(text.bytes), text.count, out);
}

bool ConvertName(const char *name, WideText &out) {
  std::size_t length = 0;
  while (name[length] != 0) ++length;
  return ConvertUtf8Text(name, length, out);
}

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

// Whether the ASCII `name` holds `word`, case aside: the registry's name as
// the rules name it is a part of it (or a line of the makers list, which
// BeginsWithListedMaker has tried), so a name that lacks the model's first
// word is passed over cheaply.
bool Holds(const char *name, TextRange word) {
  for (; *name != 0; ++name) {
    std::size_t i = 0;
    while (i < word.count && name[i] != 0 &&
           Lower(static_cast<unsigned char>(name[i])) == Lower(word.units[i]))
      ++i;
    if (i == word.count) return true;
  }
  return false;
}

// The registry's name, as the rules name it, that begins `model` the
// longest; null for none. Names past ASCII or longer than a model's
// first words are passed over.
const char *RegistryMakerOf(TextRange model) {
  TextRange first = {model.units, 0};
  while (first.count < model.count && model.units[first.count] != u' ') ++first.count;
  if (first.count == 0) return nullptr;
  const char *best = nullptr;
  std::size_t bestCount = 0;
  char16_t units[96];
  for (std::size_t index = 0;; ++index) {
    const char *name = NthVendorName(index);
    if (name == nullptr) return best;
    if (!Holds(name, first)) continue;
    std::size_t count = 0;
    while (name[count] != 0 && count < sizeof units / sizeof units[0] &&
           static_cast<unsigned char>(name[count]) < 0x80) {
      units[count] = static_cast<unsigned char>(name[count]);
      ++count;
    }
    if (name[count] != 0) continue;
    const TextRange said = MakerName({units, count});
    if (said.count > bestCount && BeginsWithWords(model, said)) {
      best = name;
      bestCount = said.count;
    }
  }
}

// The vendor where it names one; else the maker whose name begins the
// model; else a hypervisor's maker, whose compatible names the board it
// shows ("linux,dummy-virt"); else the first compatible's prefix, by the makers list's line for
// it, else the registry's name for it, else as it is.
bool ReadMaker(const DeviceTreeRoot &root, TextRange model, const char *virtualization,
               WideText &maker) {
  if (!Convert(NthTreeString(root[kTreeVendor], 0), maker)) return false;
  if (!Trim({maker.data(), maker.size()}).empty()) return true;
  if (BeginsWithListedMaker(model)) return maker.Assign(model.units, model.count);
  if (const char *named = RegistryMakerOf(model)) return ConvertName(named, maker);
  const TextRange hypervisor = HypervisorMaker(virtualization);
  if (!hypervisor.empty()) return maker.Assign(hypervisor.units, hypervisor.count);
  const TreeString prefix = CommaPart(NthTreeString(root[kTreeCompatible], 0), 0);
  const TextRange listed = PrefixMakerName(prefix.bytes, prefix.count);
  if (!listed.empty()) return maker.Assign(listed.units, listed.count);
  const char *name = VendorPrefixName(prefix.bytes, prefix.count);
  return name == nullptr ? Convert(prefix, maker) : ConvertName(name, maker);
}

// The model cleaned, else the first compatible's product.
bool ReadModel(const DeviceTreeRoot &root, TreeNames &names) {
  if (!Convert(NthTreeString(root[kTreeModel], 0), names.model)) return false;
  TextRange model = CleanTreeModel({names.model.data(), names.model.size()});
  if (model.empty()) {
    if (!Convert(CommaPart(NthTreeString(root[kTreeCompatible], 0), 1), names.model)) return false;
    model = Trim({names.model.data(), names.model.size()});
  }
  names.modelAt = static_cast<std::size_t>(model.units - names.model.data());
  names.modelCount = model.count;
  return true;
}

}  // namespace

bool ReadTreeNames(const DeviceTreeRoot &root, TreeNames &names) {
  names.virtualization = TreeVirtualization(root);
  names.kind = TreeKind(root, names.virtualization);
  return ReadModel(root, names) &&
         ReadMaker(root, names.Model(), names.virtualization, names.maker);
}

ComputerIdentity TreeIdentity(const TreeNames &names, const HardwareIdParts &parts) {
  ComputerIdentity identity;
  const TextRange maker = Trim({names.maker.data(), names.maker.size()});
  identity.maker = maker.empty() ? maker : MakerName(maker);
  identity.model = names.Model();
  identity.kind = names.kind;
  identity.virtualization = names.virtualization;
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

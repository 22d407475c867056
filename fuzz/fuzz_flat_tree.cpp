// The flattened-tree reader on any bytes: every property it keeps lies
// inside the blob and within the limit; then the names, kind and
// hypervisor that the root gives, each a part of its texts or a known word.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "identity/tree_identity.h"
#include "platform/flat_tree.h"

namespace {

bool Within(varnet::TextRange part, const varnet::WideText &text) {
  return part.count == 0 ||
         (part.units >= text.data() && part.units + part.count <= text.data() + text.size());
}

bool IsOneOf(const char *word, const char *const *words) {
  for (; *words != nullptr; ++words) {
    if (std::strcmp(word, *words) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  varnet::DeviceTreeRoot root;
  const bool read = varnet::ReadFlatTreeRoot(data, size, root);
  for (const varnet::TreeProperty &p : root.properties) {
    if (!read && (p.bytes != nullptr || p.size != 0)) __builtin_trap();
    if (p.size > varnet::kTreePropertyLimit) __builtin_trap();
    if (p.size != 0 && (p.bytes < data || p.bytes + p.size > data + size)) __builtin_trap();
  }
  if (!read && root.fwCfg) __builtin_trap();
  varnet::TreeNames names;
  if (!varnet::ReadTreeNames(root, names)) return 0;
  varnet::HardwareIdParts parts;
  const varnet::ComputerIdentity identity = varnet::TreeIdentity(names, parts);
  static const char *const kKinds[] = {"",       "desktop", "tablet", "laptop",   "convertible",
                                       "server", "handset", "watch",  "embedded", "vm",
                                       nullptr};
  static const char *const kHypervisors[] = {"kvm",  "xen",     "vmware", "vm-other",
                                             "qemu", "powervm", "none",   nullptr};
  if (!IsOneOf(identity.kind, kKinds) || !IsOneOf(identity.virtualization, kHypervisors))
    __builtin_trap();
  if (!Within(identity.model, names.model)) __builtin_trap();
  if (identity.maker.count > names.maker.size() + 128) __builtin_trap();
  return 0;
}

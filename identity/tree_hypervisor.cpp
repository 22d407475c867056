#include "identity/tree_hypervisor.h"

#include "identity/tree_strings.h"

namespace varnet {
namespace {

// The first line of `p`, as a text file's first line is read: up to its
// first NUL or line break.
TreeString FirstLine(const TreeProperty &p) {
  TreeString line = NthTreeString(p, 0);
  for (std::size_t i = 0; i < line.count; ++i) {
    if (line.bytes[i] == '\n') line.count = i;
  }
  return line;
}

bool Holds(const TreeString &text, const char *word) {
  for (std::size_t at = 0; at < text.count; ++at) {
    std::size_t i = 0;
    while (word[i] != 0 && at + i < text.count && text.bytes[at + i] == word[i]) ++i;
    if (word[i] == 0) return true;
  }
  return false;
}

bool Is(const TreeString &text, const char *word) {
  std::size_t i = 0;
  while (word[i] != 0 && i < text.count && text.bytes[i] == word[i]) ++i;
  return word[i] == 0 && i == text.count;
}

}  // namespace

const char *TreeVirtualization(const DeviceTreeRoot &root) {
  const TreeProperty &hypervisor = root[kTreeHypervisorType];
  if (hypervisor.present()) {
    const TreeString type = FirstLine(hypervisor);
    if (Is(type, "linux,kvm")) return "kvm";
    if (Holds(type, "xen")) return "xen";
    if (Holds(type, "vmware")) return "vmware";
    return "vm-other";
  }
  if (root.fwCfg || Is(FirstLine(root[kTreeCompatible]), "qemu,pseries")) return "qemu";
  // systemd's POWER build alone has this rule: its others have no POWER guests.
  if (root[kTreePartitionName].present() && root[kTreeHmcManaged].present() &&
      !root[kTreeQemuGraphicWidth].present())
    return "powervm";
  return "none";
}

}  // namespace varnet

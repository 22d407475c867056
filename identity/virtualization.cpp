/*
 * Decides which hypervisor, if any, a table's clues show. Virtualization tries the clue texts
 * against kHypervisors first, then the Hyper-V pair of names, and last the bare "virtual machine"
 * bit. HypervisorMaker takes the word it returns and looks up the maker in kMakers, so the two
 * tables must spell their words alike. Both functions return constants, which nobody frees.
 */
#include "identity/virtualization.h"

#include <cstring>

namespace varnet {
namespace {

struct Hypervisor {
  const char *prefix;  // as firmware writes it, case and all
  const char *word;
};

// The names by which systemd-detect-virt knows a hypervisor's table.
constexpr Hypervisor kHypervisors[] = {
    {"KVM", "kvm"},
    {"OpenStack", "kvm"},
    {"KubeVirt", "kvm"},
    {"Amazon EC2", "amazon"},
    {"QEMU", "qemu"},
    {"VMware", "vmware"},
    {"VMW", "vmware"},
    {"innotek GmbH", "oracle"},
    {"VirtualBox", "oracle"},
    {"Oracle Corporation", "oracle"},
    {"Xen", "xen"},
    {"Bochs", "bochs"},
    {"Parallels", "parallels"},
    {"BHYVE", "bhyve"},
    {"Hyper-V", "microsoft"},
    {"Google Compute Engine", "google"},
    {"Apple Virtualization", "apple"},
};

struct HypervisorMakerName {
  const char *word;
  const char16_t *maker;
};

// A word added to kHypervisors needs a row here too, else HypervisorMaker returns an empty range
// for it.
constexpr HypervisorMakerName kMakers[] = {
    {"kvm", u"KVM"},       {"qemu", u"QEMU"},     {"vmware", u"VMware"},
    {"oracle", u"Oracle"}, {"xen", u"Xen"},       {"microsoft", u"Microsoft"},
    {"amazon", u"Amazon"}, {"google", u"Google"}, {"parallels", u"Parallels"},
    {"bhyve", u"bhyve"},   {"bochs", u"Bochs"},   {"apple", u"Apple"},
};

bool StartsWith(std::string_view text, const char *prefix) {
  const std::size_t length = std::strlen(prefix);
  // The size is checked first, since a view has no NUL to stop at and memcmp would read past a
  // shorter text.
  return text.size() >= length && std::memcmp(text.data(), prefix, length) == 0;
}

bool EndsWith(std::string_view text, const char *suffix) {
  const std::size_t length = std::strlen(suffix);
  return text.size() >= length &&
         std::memcmp(text.data() + text.size() - length, suffix, length) == 0;
}

// The word of the first clue text that names a hypervisor; null for none.
const char *NamedHypervisor(const TableClues &clues) {
  // The order of the texts outranks that of the table: product name "KVM" with system maker "QEMU"
  // gives "kvm", as the product name comes first.
  for (const std::string_view text : clues.texts) {
    for (const Hypervisor &h : kHypervisors) {
      if (StartsWith(text, h.prefix)) return h.word;
    }
  }
  return nullptr;
}

// EC2's bare-metal instances carry its name too.
bool IsBareMetal(const TableClues &clues) {
  // A bit that was read settles it, whatever the product name says; the ".metal" ending counts
  // only without it.
  if (clues.virtualMachineBitRead) return !clues.virtualMachineBit;
  return EndsWith(clues.texts[kClueProductName], ".metal");
}

// Hyper-V, which systemd knows only by the processor.
bool IsHyperV(const TableClues &clues) {
  // Both texts must match in full, unlike the prefixes above; either one alone decides nothing.
  return clues.texts[kClueSystemMaker] == "Microsoft Corporation" &&
         clues.texts[kClueProductName] == "Virtual Machine";
}

}  // namespace

const char *Virtualization(const TableClues &clues) {
  const char *named = NamedHypervisor(clues);
  // The null test must come before strcmp. "none" is returned at once, so bare metal never reaches
  // the checks below.
  if (named != nullptr && std::strcmp(named, "amazon") == 0 && IsBareMetal(clues)) return "none";
  if (named != nullptr) return named;
  if (IsHyperV(clues)) return "microsoft";
  // A bit that could not be read is false, and so gives "none".
  return clues.virtualMachineBit ? "vm-other" : "none";
}

TextRange HypervisorMaker(const char *virtualization) {
  for (const HypervisorMakerName &m : kMakers) {
    // `virtualization` must not be null, as strcmp reads it.
    if (std::strcmp(m.word, virtualization) != 0) continue;
    std::size_t units = 0;
    while (m.maker[units] != 0) ++units;
    return {m.maker, units};
  }
  return {};
}

}  // namespace varnet

#include "identity/virtualization.h"

#include <cstring>

namespace varnet {
namespace {

// The names by which systemd-detect-virt knows a hypervisor's table, as
// firmware writes them (case and all), each followed by its word; each ended
// by a NUL, so that the list takes no pointers.
constexpr char kHypervisors[] =
    "KVM\0kvm\0OpenStack\0kvm\0KubeVirt\0kvm\0Amazon EC2\0amazon\0QEMU\0qemu\0"
    "VMware\0vmware\0VMW\0vmware\0innotek GmbH\0oracle\0VirtualBox\0oracle\0"
    "Oracle Corporation\0oracle\0Xen\0xen\0Bochs\0bochs\0Parallels\0parallels\0"
    "BHYVE\0bhyve\0Hyper-V\0microsoft\0Google Compute Engine\0google\0"
    "Apple Virtualization\0apple\0";

// Each word, and in the same order the maker a person names for it.
constexpr char kWords[] =
    "kvm\0qemu\0vmware\0oracle\0xen\0microsoft\0amazon\0google\0parallels\0bhyve\0bochs\0"
    "apple\0";
constexpr char16_t kMakers[] =
    u"KVM\0QEMU\0VMware\0Oracle\0Xen\0Microsoft\0Amazon\0Google\0Parallels\0bhyve\0Bochs\0"
    u"Apple\0";

template <class Unit>
std::size_t Length(const Unit *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

bool SameWord(const char *a, const char *b) {
  while (*a != 0 && *a == *b) ++a, ++b;
  return *a == *b;
}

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
  for (const std::string_view text : clues.texts) {
    for (const char *name = kHypervisors; *name != 0;) {
      const char *word = name + std::strlen(name) + 1;
      if (StartsWith(text, name)) return word;
      name = word + std::strlen(word) + 1;
    }
  }
  return nullptr;
}

// The text up to its first line break, as systemd reads an id file's line.
std::string_view FirstLine(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  return text.substr(0, end);
}

// EC2's bare-metal instances carry its name too.
bool IsBareMetal(const TableClues &clues) {
  if (clues.virtualMachineBitRead) return !clues.virtualMachineBit;
  return EndsWith(FirstLine(clues.texts[kClueProductName]), ".metal");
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
  if (named != nullptr && SameWord(named, "amazon") && IsBareMetal(clues)) return "none";
  if (named != nullptr) return named;
  if (IsHyperV(clues)) return "microsoft";
  return clues.virtualMachineBit ? "vm-other" : "none";
}

bool IsVirtualMachine(const char *virtualization) {
  return *virtualization != 0 && !SameWord(virtualization, "none");
}

TextRange HypervisorMaker(const char *virtualization) {
  const char16_t *maker = kMakers;
  for (const char *word = kWords; *word != 0; word += std::strlen(word) + 1) {
    if (SameWord(word, virtualization)) return {maker, Length(maker)};
    maker += Length(maker) + 1;
  }
  return {};
}

}  // namespace varnet

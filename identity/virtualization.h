// The hypervisor that a table shows, in systemd-detect-virt's words, and
// the maker a person names for it.
#pragma once

#include "identity/table_clues.h"
#include "identity/text_range.h"

namespace varnet {

// "kvm", "qemu", "vmware", "oracle", "xen", "microsoft", "amazon", "google",
// "parallels", "bhyve", "bochs", "apple", "vm-other" or "none". The first of
// the clue texts that begins with a hypervisor's name (case kept) gives it;
// Amazon EC2 with the "virtual machine" bit clear, or where that bit cannot
// be read with a product name whose first line ends in ".metal", is bare
// metal. A system of "Microsoft Corporation" / "Virtual Machine" is
// Hyper-V. The bit set and no name known: "vm-other", also where the BIOS
// structure is 80h bytes or longer (which systemd, comparing a signed char,
// reads as too short).
const char *Virtualization(const TableClues &clues);

// Whether `virtualization` names a hypervisor: neither empty nor "none".
bool IsVirtualMachine(const char *virtualization);

// The hypervisor's maker ("QEMU" for "qemu"); empty for "vm-other", "none"
// and any word it does not know.
TextRange HypervisorMaker(const char *virtualization);

}  // namespace varnet

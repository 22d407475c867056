// The identity of a computer that a device tree describes (most ARM and
// RISC-V boards): its root's model, vendor, compatible list and chassis
// type, where no SMBIOS table names it.
#pragma once

#include "identity/computer_identity.h"
#include "platform/device_tree.h"
#include "platform/wide_text.h"

namespace varnet {

// What the root names, before it is trimmed and named as a person would.
struct TreeNames {
  WideText maker;  // the vendor, else the registry's name for the first compatible's prefix, else
                   // the prefix
  WideText model;  // the model's first string
  const char *kind = "";  // the chassis type, where it is one of the tree's words
};

// False when memory was short: a failure that may pass.
bool ReadTreeNames(const DeviceTreeRoot &root, TreeNames &names);

// The parts that `parts` lacks among those fwupd takes from the tree:
// where a table and a tree are both there, each part comes from the table
// first. False when memory was short.
bool AddTreeHardwareIdParts(const DeviceTreeRoot &root, HardwareIdParts &parts);

// The tree's identity; its texts are those of `names` and `parts`.
ComputerIdentity TreeIdentity(const TreeNames &names, const HardwareIdParts &parts);

// The identity of a tree whose `names` and `parts` were read from `root`:
// the tree's, or none but the hardware IDs' parts where the root names
// nothing. A saved tree's, for the tool and the table interface alike.
ComputerIdentity RootIdentity(const DeviceTreeRoot &root, const TreeNames &names,
                              const HardwareIdParts &parts);

}  // namespace varnet

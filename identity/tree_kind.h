// What kind of computer a device tree describes, in hostnamectl's words,
// where its chassis-type does not say: from its model and compatible
// strings, by a table of board lines (identity/tree_kind.cpp).
#pragma once

#include "platform/device_tree.h"

namespace varnet {

// The chassis-type where it is one of the tree's words; "vm" where
// `virtualization` names a hypervisor; else the kind of the first line of
// the board-lines table that the model's words or a compatible string
// match ("Acer Chromebook R13": "laptop"; "qcom,sdm845-mtp": "embedded");
// empty where nothing tells.
const char *TreeKind(const DeviceTreeRoot &root, const char *virtualization);

}  // namespace varnet

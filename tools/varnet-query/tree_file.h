// A saved flattened device tree (a .dtb) for --table: the identity that the
// library gives on the board it describes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "identity/hardware_ids.h"
#include "identity/tree_identity.h"
#include "platform/device_tree.h"

namespace varnet::tool {

struct TreeFile {
  std::vector<std::uint8_t> blob;
  DeviceTreeRoot root;  // into `blob`
  TreeNames names;
  HardwareIdParts parts;
  std::string error;  // "path: why"; empty when the tree was read
};

// True when PATH is a regular file that begins as a flattened tree does;
// `tree` then holds it, or the error that a malformed one gives.
bool LoadTreeFile(const std::string &path, TreeFile *tree);

// This machine's device tree, read as the library reads it.
void ReadMachineTree(TreeFile *tree);

// The identity of the tree's board: the tree's, or none where its root
// names nothing.
ComputerIdentity TreeFileIdentity(const TreeFile &tree);

}  // namespace varnet::tool

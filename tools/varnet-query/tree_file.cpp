#include "tools/varnet-query/tree_file.h"

#include "platform/flat_tree.h"
#include "platform/platform.h"
#include "tools/varnet-query/table_files.h"

namespace varnet::tool {

bool LoadTreeFile(const std::string &path, TreeFile *tree) {
  std::string reason;
  if (KindOf(path, &reason) != PathKind::kFile || !ReadRegularFile(path, &tree->blob, &reason) ||
      !IsFlatTree(tree->blob.data(), tree->blob.size()))
    return false;  // LoadTable says why
  if (!ReadFlatTreeRoot(tree->blob.data(), tree->blob.size(), tree->root)) {
    tree->error = path + ": a damaged device tree: its root node runs out of the blob";
  } else if (!ReadTreeNames(tree->root, tree->names) ||
             !AddTreeHardwareIdParts(tree->root, tree->parts)) {
    tree->error = path + ": out of memory";
  }
  return true;
}

void ReadMachineTree(TreeFile *tree) {
  tree->blob.assign(kTreeStorageSize, 0);
  tree->root = FetchDeviceTree(tree->blob.data());
  if (!ReadTreeNames(tree->root, tree->names) || !AddTreeHardwareIdParts(tree->root, tree->parts))
    tree->error = "out of memory";
}

ComputerIdentity TreeFileIdentity(const TreeFile &tree) {
  return RootIdentity(tree.root, tree.names, tree.parts);
}

}  // namespace varnet::tool

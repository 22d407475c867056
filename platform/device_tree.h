// The device tree's root node, as far as naming the computer and its
// hypervisor goes: the raw bytes of a few of its properties and of two of
// its children's, and whether a child is a QEMU firmware-config device,
// which the Linux reader takes from the kernel's files and the tool from a
// flattened blob.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnet {

enum TreePropertyId : std::uint8_t {
  kTreeModel,
  kTreeVendor,
  kTreeCompatible,
  kTreeModelName,
  kTreeChassisType,
  kTreePartitionName,     // a POWER logical partition's
  kTreeHmcManaged,        // present, empty, where a management console runs it
  kTreeHypervisorType,    // the "hypervisor" child's compatible
  kTreeQemuGraphicWidth,  // the "chosen" child's, which QEMU sets
  kTreePropertyCount
};

// A property longer than this is refused, as if missing: the texts that
// name a board are a few dozen bytes, and a first query reads no more.
constexpr std::size_t kTreePropertyLimit = 4096;

// Room that the Linux reader fills: each property's bytes and one more, by
// which it tells a property over the limit, and as much again for the
// root's listing.
constexpr std::size_t kTreeStorageSize = (kTreePropertyCount + 1) * (kTreePropertyLimit + 1);

// A property's raw bytes: strings with their NULs, or whatever the firmware
// wrote (a last string may lack its NUL). Size 0: missing, empty or refused;
// bytes null: missing or refused.
struct TreeProperty {
  const std::uint8_t *bytes = nullptr;
  std::size_t size = 0;

  bool present() const { return bytes != nullptr; }
};

struct DeviceTreeRoot {
  TreeProperty properties[kTreePropertyCount];
  bool fwCfg = false;  // a child of the root is named "...fw-cfg..."
  // False after a failure that may pass (memory, descriptors, I/O).
  bool settled = true;

  const TreeProperty &operator[](TreePropertyId id) const { return properties[id]; }
  // Whether any of the properties is there: a tree describes this computer.
  bool found() const {
    for (const TreeProperty &p : properties) {
      if (p.size != 0) return true;
    }
    return false;
  }
};

// The property's path from the root ("model-name", "chosen/qemu,graphic-width").
const char *TreePropertyName(std::size_t id);

}  // namespace varnet

// The hypervisor that a device tree shows, in systemd-detect-virt's words,
// by its device-tree rules.
#pragma once

#include "platform/device_tree.h"

namespace varnet {

// The "hypervisor" child's first compatible string: "linux,kvm" is "kvm",
// one holding "xen" "xen", "vmware" "vmware", any other "vm-other".
// Without that child: a child named "...fw-cfg..." or a first compatible
// of "qemu,pseries" is "qemu"; then a POWER partition that a management
// console runs (ibm,partition-name and hmc-managed?, and no
// chosen/qemu,graphic-width) is "powervm", as systemd's POWER build says
// (its ARM and RISC-V builds have no such rule); else "none".
const char *TreeVirtualization(const DeviceTreeRoot &root);

}  // namespace varnet

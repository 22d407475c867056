/*
 * Gives each property id its path, which the flat-tree reader splits at the last slash into child
 * node and property.
 */
#include "platform/device_tree.h"

namespace varnet {

const char *TreePropertyName(std::size_t id) {
  // Kept in TreePropertyId's order, since the id is the index: kTreeModelName, 3, must find
  // "model-name".
  constexpr const char *kNames[kTreePropertyCount] = {"model",
                                                      "vendor",
                                                      "compatible",
                                                      "model-name",
                                                      "chassis-type",
                                                      "ibm,partition-name",
                                                      "hmc-managed?",
                                                      "hypervisor/compatible",
                                                      "chosen/qemu,graphic-width"};
  return id < kTreePropertyCount ? kNames[id] : "";
}

}  // namespace varnet

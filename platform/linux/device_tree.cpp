#include "platform/linux/device_tree.h"

#include "platform/linux/read_file.h"

namespace varnet {

DeviceTreeRoot ReadDeviceTreeRoot(const char *folder, std::uint8_t *storage) {
  DeviceTreeRoot root;
  constexpr std::size_t kSlot = kTreePropertyLimit + 1;
  for (std::size_t id = 0; id < kTreePropertyCount; ++id) {
    std::uint8_t *slot = storage + id * kSlot;
    // A byte more than the limit is asked for, to tell a file that holds more.
    const long got = ReadSmallFile(folder, TreePropertyName(id), slot, kSlot);
    if (got < 0 && IsPassingError(static_cast<int>(-got))) root.settled = false;
    if (got <= 0 || static_cast<std::size_t>(got) > kTreePropertyLimit) continue;
    root.properties[id] = {slot, static_cast<std::size_t>(got)};
  }
  return root;
}

}  // namespace varnet

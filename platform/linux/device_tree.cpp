#include "platform/linux/device_tree.h"

#include <errno.h>
#include <fcntl.h>

#include "platform/linux/file_calls.h"
#include "platform/linux/read_file.h"

namespace varnet {
namespace {

// Folder reads made at most: a root of some hundred children fits in a few.
constexpr int kListReads = 16;

// A call interrupted by a signal is made again, a few times, as the
// property files' are; then it is a failure that may pass.
constexpr int kInterruptedTries = 4;

bool NamesFwCfg(const char *name) {
  constexpr char kWord[] = "fw-cfg";
  for (; *name != 0; ++name) {
    std::size_t i = 0;
    while (kWord[i] != 0 && name[i] == kWord[i]) ++i;
    if (kWord[i] == 0) return true;
  }
  return false;
}

// Whether an entry of `folder` is named "...fw-cfg..."; its entries are
// listed into `room` (kTreePropertyLimit + 1 bytes). A failure that may pass
// makes `root` not settled.
bool ListsFwCfg(const char *folder, std::uint8_t *room, DeviceTreeRoot &root) {
  int fd = -EINTR;
  for (int tries = 0; fd == -EINTR && tries < kInterruptedTries; ++tries)
    fd = OpenForReading(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (IsPassingError(-fd)) root.settled = false;
    return false;
  }
  bool found = false;
  for (int reads = 0, interrupted = 0; !found && reads < kListReads; ++reads) {
    const long got = ListSome(fd, room, kTreePropertyLimit + 1);
    if (got == -EINTR && ++interrupted < kInterruptedTries) continue;
    if (got < 0 && IsPassingError(static_cast<int>(-got))) root.settled = false;
    if (got <= 0) break;
    // struct linux_dirent64: inode 8, offset 8, record length 2, type 1, name.
    for (long at = 0; !found && at + 19 < got;) {
      const unsigned length = room[at + 16] | static_cast<unsigned>(room[at + 17]) << 8;
      if (length < 20 || at + static_cast<long>(length) > got) break;
      room[at + length - 1] = 0;  // names are NUL-padded to the record's end
      found = NamesFwCfg(reinterpret_cast<const char *>(room + at + 19));
      at += length;
    }
  }
  CloseDescriptor(fd);
  return found;
}

}  // namespace

DeviceTreeRoot ReadDeviceTreeRoot(const char *folder, std::uint8_t *storage) {
  DeviceTreeRoot root;
  constexpr std::size_t kSlot = kTreePropertyLimit + 1;
  for (std::size_t id = 0; id < kTreePropertyCount; ++id) {
    // A machine with no tree (most PCs) pays for the root's first five alone.
    if (id == kTreePartitionName && !root.found()) return root;
    std::uint8_t *slot = storage + id * kSlot;
    // A byte more than the limit is asked for, to tell a file that holds more.
    const long got = ReadSmallFile(folder, TreePropertyName(id), slot, kSlot);
    if (got < 0 && IsPassingError(static_cast<int>(-got))) root.settled = false;
    if (got < 0 || static_cast<std::size_t>(got) > kTreePropertyLimit) continue;
    root.properties[id] = {slot, static_cast<std::size_t>(got)};
  }
  root.fwCfg = ListsFwCfg(folder, storage + kTreePropertyCount * kSlot, root);
  return root;
}

}  // namespace varnet

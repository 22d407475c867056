#include "api/shared_state.h"

#include <cstdint>
#include <cstdlib>

#include "identity/hardware_ids.h"
#include "identity/tree_identity.h"
#include "platform/platform.h"

namespace varnet {
namespace {

#if defined(__ELF__)
// Room for a record of the usual size (a few hundred bytes) in the library's
// own data, after the import slots that the dynamic loader writes as it
// loads the library: on a page that is the process's own by then, so that a
// first query neither calls malloc, whose symbol the loader would look up
// then, nor takes a page fault. check_so.sh sees that it stays on that page.
alignas(8) char recordRoom[1536] __attribute__((section(".data.varnet.record")));
char *const kRoom = recordRoom;
constexpr std::size_t kRoomSize = sizeof recordRoom;

// The library's code, from its first byte to the end of its text, as the
// linker marks them.
extern "C" const char __ehdr_start[] __attribute__((visibility("hidden")));
extern "C" const char etext[] __attribute__((visibility("hidden")));

// A first query runs code that no cache holds yet, and would wait for it a
// line at a time. Asked for all at once, before the firmware's files are
// read, the lines arrive while the system calls run. A prefetch is only a
// hint: it changes no answer and cannot fault.
void WarmCode() {
  // As addresses: the two marks lie in no one array.
  const auto end = reinterpret_cast<std::uintptr_t>(etext);
  for (auto line = reinterpret_cast<std::uintptr_t>(__ehdr_start); line < end; line += 64)
    __builtin_prefetch(reinterpret_cast<const void *>(line));
}
#else
// Windows binds a DLL's imports as it loads it: nothing to save.
char *const kRoom = nullptr;
constexpr std::size_t kRoomSize = 0;
void WarmCode() {}
#endif

// Held by the thread making a record in the room, then by the record. A
// word, not a bool: a byte's exchange is a libatomic call on 64-bit RISC-V
// (GCC 12), and the library needs no library but the C library.
std::atomic<unsigned> roomTaken{0};

// The record with its answers, or null when memory is short or the table was
// not settled. The decoded table lives only as long as it takes to make them.
DeviceRecord *CreateRecord() {
  WarmCode();
  const SmbiosInfo info;
  if (!info.settled) return nullptr;
  // A thread that finds the room taken allocates: none waits for another.
  const bool room = kRoomSize != 0 && roomTaken.exchange(1, std::memory_order_acquire) == 0;
  DeviceRecord *made = MakeDeviceRecord(info, room ? kRoom : nullptr, room ? kRoomSize : 0);
  if (room && made != reinterpret_cast<DeviceRecord *>(kRoom))
    roomTaken.store(0, std::memory_order_release);
  return made;
}

void Discard(DeviceRecord *record) {
  if (kRoomSize != 0 && record == reinterpret_cast<DeviceRecord *>(kRoom))
    roomTaken.store(0, std::memory_order_release);
  else
    std::free(record);
}

// Whether fwupd would look to a device tree for a part: the tree gives the
// maker, the family and the product name where the table lacks them.
bool NeedsTree(const HardwareIdParts &parts) {
  return !parts.present[kManufacturer] || !parts.present[kFamily] || !parts.present[kProductName];
}

// The identity with the tree's root read for it, into a buffer of its own
// that lives as long as this takes: the tree's where there is no table, else
// the table's with the tree's parts added.
IdentityRecord *WithTree(const FirmwareTable &table, const SmbiosInfo &info,
                         HardwareIdParts &parts) {
  auto *storage = static_cast<std::uint8_t *>(std::malloc(kTreeStorageSize));
  if (storage == nullptr) return nullptr;
  const DeviceTreeRoot root = FetchDeviceTree(storage);
  const bool fromTree = table.raw == nullptr && root.found();
  TreeNames names;
  IdentityRecord *made = nullptr;
  if (root.settled && AddTreeHardwareIdParts(root, parts) &&
      (!fromTree || ReadTreeNames(root, names)))
    made = MakeIdentityRecord(
        fromTree ? TreeIdentity(names, parts)
                 : TableIdentity({table.raw, table.size, table.source}, info, parts));
  std::free(storage);
  return made;
}

// The identity fields of a table read for them alone: the record takes each
// field from the first structure that holds it, the hardware IDs take
// fwupd's reading. A device tree is read only where the table leaves a part
// to it.
IdentityRecord *CreateIdentity() {
  std::uint8_t room[kTableRoomSize];
  const FirmwareTable table = FetchFirmwareTable(room);
  if (!table.settled) return nullptr;
  const SmbiosInfo info(table.raw, table.size);
  HardwareIdParts parts;
  const bool partsRead = ReadHardwareIdParts(table.raw, table.size, parts);
  IdentityRecord *made = nullptr;
  if (info.settled && partsRead)
    made =
        kHasDeviceTree && NeedsTree(parts)
            ? WithTree(table, info, parts)
            : MakeIdentityRecord(TableIdentity({table.raw, table.size, table.source}, info, parts));
  FreeFirmwareTable(table, room);
  return made;
}

void FreeIdentity(IdentityRecord *identity) { std::free(identity); }

// Publishes what `make` makes, unless another thread published first: then
// `discard` takes the copy made here, and the other thread's is the one.
template <class Record>
const Record *Publish(std::atomic<Record *> &shared, Record *(*make)(), void (*discard)(Record *)) {
  Record *published = nullptr;
  Record *made = make();
  if (made == nullptr) return nullptr;
  if (shared.compare_exchange_strong(published, made, std::memory_order_acq_rel,
                                     std::memory_order_acquire))
    return made;
  discard(made);
  return published;
}

}  // namespace

const IdentityRecord *PublishIdentityRecord() {
  return Publish(sharedIdentity, CreateIdentity, FreeIdentity);
}

const DeviceRecord *PublishDeviceRecord() {
  return Publish(sharedSmbiosInfo, CreateRecord, Discard);
}

void ReleaseDeviceRecord() {
  Discard(sharedSmbiosInfo.exchange(nullptr, std::memory_order_acq_rel));
  FreeIdentity(sharedIdentity.exchange(nullptr, std::memory_order_acq_rel));
}

}  // namespace varnet

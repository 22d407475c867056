/*
 * Answers firmware-table and device-tree fetches from one shared scripted object. A table fetch
 * runs the hook, then hands two fake service functions to FetchThroughFunction, which asks them
 * for the size and the bytes; a tree fetch copies the scripted properties into the caller's
 * storage.
 */
#include "tests/fake_platform.h"

#include <cstring>
#include <new>

#include "platform/firmware_function.h"

namespace varnet {
namespace testing {

FakeFirmware &Firmware() {
  static FakeFirmware fake;
  return fake;
}

void ResetFirmware() {
  FakeFirmware &fake = Firmware();
  // Destroyed and built anew in place, because its atomic counters make the struct unassignable.
  // No other thread may be using it meanwhile.
  fake.~FakeFirmware();
  new (&fake) FakeFirmware();
}

namespace {

std::uint32_t FakeGetTable(std::uint32_t provider, std::uint32_t id, void *buffer,
                           std::uint32_t size) {
  FakeFirmware &fake = Firmware();
  if (provider != kRsmbProvider || id != 0) return 0;
  const auto needed = static_cast<std::uint32_t>(fake.table.size());
  if (buffer == nullptr) {
    ++fake.sizeCalls;
    return fake.answerZeroSize ? 0 : needed;
  }
  ++fake.fillCalls;
  if (fake.growBy != 0) {
    // Leftover heap bytes may even look like a table; none of it may be used.
    std::memcpy(buffer, fake.table.data(), size < needed ? size : needed);
    // With a table of 100 bytes and growBy 8 this answers 108, more than the 100 the size question
    // gave.
    return needed + fake.growBy;
  }
  if (fake.failFill || size < needed) return 0;
  std::memcpy(buffer, fake.table.data(), needed);
  return needed;
}

std::uint32_t FakeLastError() { return Firmware().lastError; }

}  // namespace
}  // namespace testing

FirmwareTable FetchFirmwareTable(std::uint8_t *room) {
  testing::FakeFirmware &fake = testing::Firmware();
  if (fake.onFetch != nullptr) fake.onFetch();
  if (!fake.present) return {};
  return FetchThroughFunction(&testing::FakeGetTable, &testing::FakeLastError, room);
}

DeviceTreeRoot FetchDeviceTree(std::uint8_t *storage) {
  testing::FakeFirmware &fake = testing::Firmware();
  ++fake.treeReads;
  DeviceTreeRoot root;
  root.settled = fake.treeSettled;
  for (std::size_t id = 0; id < kTreePropertyCount; ++id) {
    const std::vector<std::uint8_t> &bytes = fake.tree[id];
    if (bytes.empty() || bytes.size() > kTreePropertyLimit) continue;
    // Slots lie kTreePropertyLimit + 1 bytes apart, so a property of the full limit still leaves
    // one byte before the next.
    std::uint8_t *slot = storage + id * (kTreePropertyLimit + 1);
    std::memcpy(slot, bytes.data(), bytes.size());
    root.properties[id] = {slot, bytes.size()};
  }
  return root;
}

}  // namespace varnet

// A scripted firmware-table service for the tests, in place of the OS's.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/device_tree.h"

namespace varnet::testing {

struct FakeFirmware {
  bool present = true;              // false: no GetSystemFirmwareTable at all
  std::vector<std::uint8_t> table;  // what the service returns
  bool answerZeroSize = false;      // the size question answers 0
  std::uint32_t lastError = 0;      // the last error it leaves then
  bool failFill = false;            // the second call answers 0
  std::uint32_t growBy = 0;       // the second call finds the table grown: nothing defined written
  void (*onFetch)() = nullptr;    // runs as each fetch begins, e.g. to hold it there
  std::atomic<int> sizeCalls{0};  // racing first queries may each read
  std::atomic<int> fillCalls{0};
  // The device tree's root properties, each as its file holds it (empty:
  // missing), and whether reading them meets a failure that may pass.
  std::vector<std::uint8_t> tree[kTreePropertyCount];
  bool treeSettled = true;
  std::atomic<int> treeReads{0};
};

// The one fake; Reset() restores a present service with an empty table.
FakeFirmware &Firmware();
void ResetFirmware();

}  // namespace varnet::testing

// The Linux reader when the file changes size while it is read, or a signal
// keeps interrupting its calls: each is a failure that may pass, never a
// table made of two, never a call that does not end. Through scripted file
// calls (fake_file_calls.h) rather than timing.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/device_tree.h"
#include "platform/linux/sysfs_tables.h"
#include "tests/case_name.h"
#include "tests/fake_file_calls.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

std::string &DmiPath() {
  static std::string path;
  return path;
}

void WriteDmi(const Bytes &bytes) {
  std::ofstream out(DmiPath(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes Counting(std::size_t size, std::uint8_t from) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(from + i * 7);
  return bytes;
}

struct FaultCase {
  const char *name;
  std::size_t size;  // of DMI before the fault
  void (*script)(FakeFileCalls &calls);
  int error;                // what the read fails with; 0: it succeeds
  std::size_t sizeAfter;    // DMI's size once the fault is done
  int mostCalls = 1 << 30;  // opens and reads, interrupted ones included
};

class ReadFaults : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    ResetFileCalls();
    char pattern[] = "/tmp/varnet-faults-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    DmiPath() = folder_ + "/DMI";
  }
  void TearDown() override {
    ResetFileCalls();
    std::remove(DmiPath().c_str());
    rmdir(folder_.c_str());
  }
  std::string folder_;
};

TEST_P(ReadFaults, PassOrFailAsAWholeAndEnd) {
  const FaultCase &c = GetParam();
  WriteDmi(Counting(c.size, 1));
  c.script(FileCalls());
  const FirmwareTable table = ReadSysfsTable(folder_.c_str());
  EXPECT_EQ(table.tableError, c.error);
  EXPECT_LE(FileCalls().opens + FileCalls().reads, c.mostCalls) << "calls bounded";
  if (c.error != 0) {
    EXPECT_EQ(table.raw, nullptr);
    EXPECT_FALSE(table.settled) << "a failure that may pass";
  } else {
    EXPECT_EQ(table.size, 8 + c.size);
  }
  std::free(table.raw);
  // Asked again, without the fault, the file as it now is comes whole.
  ResetFileCalls();
  const FirmwareTable again = ReadSysfsTable(folder_.c_str());
  ASSERT_NE(again.raw, nullptr);
  EXPECT_EQ(again.size, 8 + c.sizeAfter);
  std::free(again.raw);
}

void Grow() { std::ofstream(DmiPath(), std::ios::binary | std::ios::app) << std::string(100, 'x'); }
void ShrinkTo100() { ASSERT_EQ(truncate(DmiPath().c_str(), 100), 0); }
void ShrinkTo5000() { ASSERT_EQ(truncate(DmiPath().c_str(), 5000), 0); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFaults,
    ::testing::Values(
        FaultCase{"Unchanged", 8192, [](FakeFileCalls &) {}, 0, 8192},
        // Larger after its size was learned: the end is not where the size
        // said, and the bytes would mix two tables.
        FaultCase{"GrowsAfterItsSize", 8192, [](FakeFileCalls &c) { c.afterSeekToEnd = Grow; },
                  EAGAIN, 8292},
        FaultCase{"ShrinksAfterItsSize", 8192,
                  [](FakeFileCalls &c) { c.afterSeekToEnd = ShrinkTo5000; }, EIO, 5000},
        // Below the page already read: not a device that tells no size.
        FaultCase{"ShrinksBelowAPageAfterTheFirstRead", 8192,
                  [](FakeFileCalls &c) { c.afterFirstRead = ShrinkTo100; }, EAGAIN, 100},
        FaultCase{"OfAPageGrowsAfterItsSize", 4096,
                  [](FakeFileCalls &c) { c.afterSeekToEnd = Grow; }, EAGAIN, 4196},
        // A signal now and then is taken in stride; one that keeps coming
        // ends the query after a few tries, to be asked again.
        FaultCase{"OpenInterruptedTwice", 100, [](FakeFileCalls &c) { c.interruptOpens = 2; }, 0,
                  100},
        FaultCase{"ReadInterruptedTwice", 8192, [](FakeFileCalls &c) { c.interruptReads = 2; }, 0,
                  8192},
        FaultCase{"OpenAlwaysInterrupted", 100,
                  [](FakeFileCalls &c) { c.interruptOpens = 1 << 30; }, EINTR, 100, 8},
        FaultCase{"ReadAlwaysInterrupted", 8192,
                  [](FakeFileCalls &c) { c.interruptReads = 1 << 30; }, EINTR, 8192, 10}),
    CaseName());

// A device tree's property file whose reads a signal keeps interrupting:
// the root is not settled, and the next read finds it.
TEST(TreeReadFaults, AnInterruptedReadMayPass) {
  ResetFileCalls();
  char pattern[] = "/tmp/varnet-faults-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string model = std::string(pattern) + "/model";
  std::ofstream(model, std::ios::binary) << "Board";
  std::vector<std::uint8_t> storage(kTreeStorageSize);
  FileCalls().interruptReads = 1 << 30;
  EXPECT_FALSE(ReadDeviceTreeRoot(pattern, storage.data()).settled);
  ResetFileCalls();
  const DeviceTreeRoot root = ReadDeviceTreeRoot(pattern, storage.data());
  EXPECT_TRUE(root.settled);
  EXPECT_EQ(root[kTreeModel].size, 5u);
  std::remove(model.c_str());
  rmdir(pattern);
}

// A listing of the root's folder that a signal keeps interrupting: not
// settled; interrupted a few times, it is made again and finds the fw-cfg
// child.
TEST(TreeReadFaults, AnInterruptedListingMayPass) {
  ResetFileCalls();
  char pattern[] = "/tmp/varnet-faults-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string model = std::string(pattern) + "/model";
  const std::string child = std::string(pattern) + "/fw-cfg@9020000";
  std::ofstream(model, std::ios::binary) << "Board";
  ASSERT_EQ(mkdir(child.c_str(), 0755), 0);
  std::vector<std::uint8_t> storage(kTreeStorageSize);
  FileCalls().interruptLists = 1 << 30;
  EXPECT_FALSE(ReadDeviceTreeRoot(pattern, storage.data()).settled);
  FileCalls().interruptLists = 2;
  const DeviceTreeRoot root = ReadDeviceTreeRoot(pattern, storage.data());
  EXPECT_TRUE(root.settled);
  EXPECT_TRUE(root.fwCfg);
  ResetFileCalls();
  rmdir(child.c_str());
  std::remove(model.c_str());
  rmdir(pattern);
}

}  // namespace
}  // namespace varnet::testing

// The Linux reader over a folder laid out like /sys/firmware/dmi/tables.
#include "platform/linux/sysfs_tables.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "smbios/smbios_info.h"
#include "tests/record_text.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

class SysfsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varnet-sysfs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::remove((folder_ + "/DMI").c_str());  // a file or an empty folder
    std::remove((folder_ + "/smbios_entry_point").c_str());
    rmdir(folder_.c_str());
  }
  void Write(const std::string &name, const Bytes &bytes) {
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Reads through the two-call protocol, as the record's construction does.
  Bytes Read() {
    const std::uint32_t size = ReadSysfsTable(folder_.c_str(), nullptr, 0);
    Bytes raw(size);
    if (size == 0) return raw;
    raw.resize(ReadSysfsTable(folder_.c_str(), raw.data(), size));
    return raw;
  }
  std::string folder_;
};

Bytes SampleStream() {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}}), {"Model"});
  return t.Stream();
}

TEST_F(SysfsFolder, EntryPointsGiveTheVersions) {
  struct Case {
    const char *name;
    Bytes entryPoint;
    int major, minor, revision;
  } cases[] = {
      {"Sm3", {'_', 'S', 'M', '3', '_', 0x00, 0x18, 3, 5, 1, 0x01}, 3, 5, 1},
      {"Sm2", {'_', 'S', 'M', '_', 0x00, 0x1F, 2, 8, 0x00, 0x00}, 2, 8, 0},
      {"Other", {'_', 'D', 'M', 'I', '_', 0, 0, 0, 0, 0}, 0, 0, 0},
      {"TooShort", {'_', 'S', 'M', '3', '_', 0, 0, 3}, 0, 0, 0},
      {"None", {}, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Write("DMI", SampleStream());
    std::remove((folder_ + "/smbios_entry_point").c_str());
    if (!c.entryPoint.empty()) Write("smbios_entry_point", c.entryPoint);
    const Bytes raw = Read();
    ASSERT_EQ(raw.size(), 8 + SampleStream().size()) << c.name;
    const SmbiosInfo info(raw.data(), raw.size());
    EXPECT_EQ(info.smbiosMajorVersion, c.major) << c.name;
    EXPECT_EQ(info.smbiosMinorVersion, c.minor) << c.name;
    EXPECT_EQ(info.dmiRevision, c.revision) << c.name;
    EXPECT_EQ(Ascii(info.systemProductName), "Model") << c.name;
  }
}

TEST_F(SysfsFolder, MissingOrEmptyTableIsNoTable) {
  EXPECT_EQ(ReadSysfsTable(folder_.c_str(), nullptr, 0), 0u);
  Write("DMI", {});
  EXPECT_EQ(ReadSysfsTable(folder_.c_str(), nullptr, 0), 0u);
  EXPECT_EQ(ReadSysfsTable(nullptr, nullptr, 0), 0u);
  EXPECT_EQ(ReadSysfsTable(std::string(5000, 'x').c_str(), nullptr, 0), 0u);
}

TEST_F(SysfsFolder, UnreadableTableIsNoTable) {
  // A folder in its place fails to read even for root, as DMI does for users.
  ASSERT_EQ(mkdir((folder_ + "/DMI").c_str(), 0700), 0);
  EXPECT_EQ(ReadSysfsTable(folder_.c_str(), nullptr, 0), 0u);
}

TEST_F(SysfsFolder, SmallBufferGetsWhatFits) {
  Write("DMI", SampleStream());
  std::uint8_t small[12];
  EXPECT_EQ(ReadSysfsTable(folder_.c_str(), small, sizeof small), 12u);
  EXPECT_EQ(small[4], 4) << "the header's length counts only what was read";
}

}  // namespace
}  // namespace varnet::testing

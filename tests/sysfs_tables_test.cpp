// The Linux reader over a folder laid out like /sys/firmware/dmi/tables.
#include "platform/linux/sysfs_tables.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "smbios/smbios_info.h"
#include "tests/record_text.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

// Copies the table into a vector and frees the original, so call it once per table: the struct
// keeps the old pointer. A null raw with size 0 gives an empty vector.
Bytes Take(const FirmwareTable &table) {
  Bytes raw(table.raw, table.raw + table.size);
  std::free(table.raw);
  return raw;
}

class SysfsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/varnet-sysfs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // rmdir takes only an empty folder, so both names go first, and a test that adds another must
  // remove it itself. Where DMI is a symlink, its target is left alone.
  void TearDown() override {
    std::remove((folder_ + "/DMI").c_str());  // a file or an empty folder
    std::remove((folder_ + "/smbios_entry_point").c_str());
    rmdir(folder_.c_str());
  }
  // Replaces what an earlier case wrote; empty bytes still create the file. The stream closes on
  // return, so a reader then sees all of it.
  void Write(const std::string &name, const Bytes &bytes) {
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Read() { return Take(ReadSysfsTable(folder_.c_str())); }
  std::string folder_;
};

// One type 1 structure of 15 bytes: 8 formatted, "Model" with its NUL (6) and the closing NUL.
Bytes SampleStream() {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}}), {"Model"});
  return t.Stream();
}

// The version sits at fixed places after the anchor: bytes 7, 8 and 9 for _SM3_, bytes 6 and 7 for
// _SM_, where the revision is expected to be 0. An unknown anchor, a file cut before the minor
// version or no file gives zeros, yet the table is still decoded.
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
    // Without this, the last case would find the entry point of the case before it.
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

// The order of the cases matters: Missing needs a folder still without DMI, Empty then writes a
// file of no bytes, and NotAFile swaps that file for a folder. The 5000-character path exceeds
// Linux's PATH_MAX of 4096.
TEST_F(SysfsFolder, MissingEmptyOrUnreadableTableIsSettledNoTable) {
  struct Case {
    const char *name;
    std::string folder;
    int error;
  } cases[] = {
      {"Missing", folder_, ENOENT},
      {"PathTooLong", std::string(5000, 'x'), ENAMETOOLONG},
      {"Empty", folder_, ENODATA},
      // A folder in its place cannot be read, even by root.
      {"NotAFile", folder_, EISDIR},
  };
  for (const Case &c : cases) {
    if (c.error == ENODATA) Write("DMI", {});
    if (c.error == EISDIR) {
      std::remove((folder_ + "/DMI").c_str());
      ASSERT_EQ(mkdir((folder_ + "/DMI").c_str(), 0700), 0);
    }
    const FirmwareTable table = ReadSysfsTable(c.folder.c_str());
    EXPECT_EQ(table.raw, nullptr) << c.name;
    EXPECT_TRUE(table.settled) << c.name;
    EXPECT_EQ(table.tableError, c.error) << c.name;
    EXPECT_EQ(table.source, TableSource::kNone) << c.name;
  }
}

TEST_F(SysfsFolder, HeaderCountsTheWholeStream) {
  Write("DMI", SampleStream());
  const FirmwareTable table = ReadSysfsTable(folder_.c_str());
  EXPECT_EQ(table.source, TableSource::kFirmware);
  EXPECT_TRUE(table.settled);
  const Bytes raw = Take(table);
  ASSERT_EQ(raw.size(), 8 + SampleStream().size());
  // The length is little-endian, so byte 4 alone holds it while the stream is under 256 bytes.
  EXPECT_EQ(raw[4], SampleStream().size()) << "the header's length counts the stream";
}

TEST_F(SysfsFolder, TablesOfAnySizeAreReadWhole) {
  // One read takes a table under a page; a larger one is sized and read on.
  for (std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
                           std::size_t{65536}, std::size_t{200000}}) {
    Bytes stream(size);
    // The cast wraps at 256, so neighbouring bytes differ throughout: index 36 gives 253, index 37
    // gives 260, stored as 4.
    for (std::size_t i = 0; i < size; ++i) stream[i] = static_cast<std::uint8_t>(i * 7 + 1);
    Write("DMI", stream);
    const Bytes raw = Take(ReadSysfsTable(folder_.c_str()));
    ASSERT_EQ(raw.size(), 8 + size) << size;
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), raw.begin() + 8)) << size;
    // Three bytes are enough for these sizes: 200000 is 0x030D40, stored as 40 0D 03.
    EXPECT_EQ(raw[4] | raw[5] << 8 | raw[6] << 16, size) << size;
  }
}

TEST_F(SysfsFolder, DevicesAndFifosEndWithoutATable) {
  // Only root can put these under /sys/firmware; still, no read may be
  // endless and no open may block.
  struct Case {
    const char *name;
    void (*make)(const std::string &path);
    int error;
  } cases[] = {
      {"EndlessDevice", [](const std::string &p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
       EINVAL},
      {"FifoWithoutWriter", [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       ESPIPE},
  };
  for (const Case &c : cases) {
    std::remove((folder_ + "/DMI").c_str());
    c.make(folder_ + "/DMI");
    const FirmwareTable table = ReadSysfsTable(folder_.c_str());
    EXPECT_EQ(table.raw, nullptr) << c.name;
    EXPECT_TRUE(table.settled) << c.name;
    EXPECT_EQ(table.tableError, c.error) << c.name;
  }
}

// sysfs hands out a binary file at most a page per read(), the firmware's
// DMI included: a table larger than that must still come whole, not as a
// short read. Any such kernel file shows it; most kernels have the BTF one.
TEST_F(SysfsFolder, KernelFileLargerThanAPageIsReadWhole) {
  std::string kernelFile;
  struct stat status = {};
  for (const char *path : {"/sys/firmware/dmi/tables/DMI", "/sys/kernel/btf/vmlinux",
                           "/sys/firmware/acpi/tables/DSDT"}) {
    // After the break, status still describes the chosen file, and its st_size is the length
    // expected below.
    if (stat(path, &status) == 0 && status.st_size > 4096 && access(path, R_OK) == 0) {
      kernelFile = path;
      break;
    }
  }
  if (kernelFile.empty()) GTEST_SKIP() << "no readable sysfs binary file larger than a page";
  ASSERT_EQ(symlink(kernelFile.c_str(), (folder_ + "/DMI").c_str()), 0);
  const FirmwareTable table = ReadSysfsTable(folder_.c_str());
  EXPECT_EQ(table.tableError, 0) << kernelFile;
  EXPECT_TRUE(table.settled) << kernelFile;
  const Bytes raw = Take(table);
  ASSERT_EQ(raw.size(), 8 + static_cast<std::size_t>(status.st_size)) << kernelFile;
  std::ifstream in(kernelFile, std::ios::binary);
  const Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), raw.begin() + 8)) << kernelFile;
}

}  // namespace
}  // namespace varnet::testing

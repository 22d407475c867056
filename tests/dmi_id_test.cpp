// The reader of the kernel's id files, over folders laid out like
// /sys/class/dmi/id, and the choice between those files and the raw table.
//
// Unreadable files: root reads a file whatever its mode, so here a folder
// stands in the file's place; it cannot be read as a file, and that failure,
// like a permission error, will not pass. The end-to-end test (tests/linux)
// shows a real permission error, as an ordinary user.
#include "platform/linux/dmi_id.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "api/device_fields.h"
#include "platform/linux/table_sources.h"
#include "smbios/smbios_info.h"
#include "tests/kernel_id_files.h"
#include "tests/record_text.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

// The record a table decodes to, or null for no table; frees the table.
std::unique_ptr<SmbiosInfo> Decode(const FirmwareTable &table) {
  if (table.raw == nullptr) return nullptr;
  auto info = std::make_unique<SmbiosInfo>(table.raw, table.size);
  std::free(table.raw);
  return info;
}

class IdFolder : public ::testing::Test {
 public:  // the case tables' preparations use the helpers too
  void SetUp() override {
    char pattern[] = "/tmp/varnet-dmi-id-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Write(const std::string &name, const std::string &bytes) {
    std::filesystem::remove_all(folder_ + "/" + name);
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }
  // A folder where the file was: it can be opened, but not read as a file.
  void MakeUnreadable(const std::string &name) {
    std::filesystem::remove_all(folder_ + "/" + name);
    ASSERT_EQ(mkdir((folder_ + "/" + name).c_str(), 0700), 0);
  }
  void WriteAllTexts() {
    for (std::size_t i = 0; i < kIdTextFileCount; ++i)
      Write(kIdTextFiles[i].name, std::string("v-") + kIdTextFiles[i].name + "\n");
  }
  FirmwareTable Read(SmbiosVersion version = {}, bool known = false) {
    return ReadDmiIdTable(folder_.c_str(), version, known);
  }
  std::string folder_;
};

TEST_F(IdFolder, EveryFileFillsItsFieldAndNothingElse) {
  WriteAllTexts();
  Write("chassis_type", "10\n");
  Write("bios_release", "5.17\n");
  Write("ec_firmware_release", "1.4\n");
  Write("product_uuid", "00112233-4455-6677-8899-aabbccddeeff\n");
  const FirmwareTable table = Read();
  EXPECT_EQ(table.source, TableSource::kIdFiles);
  EXPECT_TRUE(table.settled);
  const auto info = Decode(table);
  ASSERT_NE(info, nullptr);
  for (std::size_t i = 0; i < kIdTextFileCount; ++i) {
    const IdTextFile &f = kIdTextFiles[i];
    EXPECT_EQ(Ascii((*info).*f.field), std::string("v-") + f.name) << f.name;
  }
  EXPECT_EQ(info->chassisType, 10);
  EXPECT_EQ(Ascii(info->biosRelease), "5.17");
  EXPECT_EQ(Ascii(info->ecFirmwareRelease), "1.4");
  const std::uint8_t uuid[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  EXPECT_EQ(0, std::memcmp(info->systemUuid, uuid, 16));
  EXPECT_EQ(info->smbiosMajorVersion, 0) << "no version is known";
  EXPECT_EQ(info->smbiosMinorVersion, 0);
  // What the kernel does not publish stays empty.
  for (const WideText *unpublished :
       {&info->boardLocationInChassis, &info->chassisSkuNumber, &info->oemString1,
        &info->oemString2, &info->oemString3, &info->oemString4})
    EXPECT_TRUE(unpublished->empty());
}

TEST_F(IdFolder, TextIsTheFileLessOneNewlineAsUtf8) {
  struct Case {
    const char *name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"Newline", "K14\n", u"K14"},
      {"NoNewline", "K14", u"K14"},
      {"TwoNewlines", "K14\n\n", u"K14\n"},
      {"InnerNewline", "K\n14\n", u"K\n14"},
      {"OnlyNewline", "\n", u""},
      {"Empty", "", u""},
      {"Spaces", "  \n", u"  "},
      {"NulEndsIt", std::string("K1\0 4\n", 6), u"K1"},
      {"NulFirst", std::string("\0K14\n", 5), u""},
      {"Utf8", "Caf\xc3\xa9 \xf0\x9f\x92\xbb\n", u"Caf\u00e9 \U0001F4BB"},
      {"IllFormed", "A\xc3(\xff\xed\xa0\x80\n", u"A\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"FullPage", std::string(4095, 'x') + "\n", std::u16string(4095, u'x')},
      {"PastAPageIsCut", std::string(10000, 'y'), std::u16string(4096, u'y')},
  };
  Write("product_version", "Version\n");  // the string after it in the same set
  for (const Case &c : cases) {
    Write("product_name", c.bytes);
    const auto info = Decode(Read());
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(U16(info->systemProductName), c.text) << c.name;
    EXPECT_EQ(Ascii(info->systemVersion), "Version") << c.name;
  }
}

TEST_F(IdFolder, UnreadableOrMissingFilesLeaveOnlyTheirFieldsEmpty) {
  WriteAllTexts();
  Write("product_uuid", "00112233-4455-6677-8899-aabbccddeeff\n");
  for (const char *rootOnly : {"product_serial", "board_serial", "product_uuid"})
    MakeUnreadable(rootOnly);
  // A FIFO must neither hang the reader nor be read as text.
  std::filesystem::remove(folder_ + "/chassis_serial");
  ASSERT_EQ(mkfifo((folder_ + "/chassis_serial").c_str(), 0600), 0);
  std::filesystem::remove(folder_ + "/bios_version");
  const FirmwareTable table = Read();
  EXPECT_TRUE(table.settled);
  const auto info = Decode(table);
  ASSERT_NE(info, nullptr);
  for (std::size_t i = 0; i < kIdTextFileCount; ++i) {
    const IdTextFile &f = kIdTextFiles[i];
    const std::string name = f.name;
    const bool gone = name == "bios_version" || name.find("_serial") != std::string::npos;
    EXPECT_EQ(Ascii((*info).*f.field), gone ? "" : "v-" + name) << name;
  }
  EXPECT_EQ(0, std::memcmp(info->systemUuid, std::vector<std::uint8_t>(16).data(), 16));
}

TEST_F(IdFolder, NoReadableFileIsNoTableSettled) {
  struct Case {
    const char *name;
    void (*prepare)(IdFolder &, std::string &folder);
  } cases[] = {
      {"FolderMissing", [](IdFolder &, std::string &f) { f += "/absent"; }},
      {"FolderEmpty", [](IdFolder &, std::string &) {}},
      {"OtherFilesOnly", [](IdFolder &t, std::string &) { t.Write("modalias", "dmi:x\n"); }},
      {"AllUnreadable",
       [](IdFolder &t, std::string &) {
         for (std::size_t i = 0; i < kIdTextFileCount; ++i) t.MakeUnreadable(kIdTextFiles[i].name);
       }},
  };
  for (const Case &c : cases) {
    TearDown();
    SetUp();
    std::string folder = folder_;
    c.prepare(*this, folder);
    const FirmwareTable table = ReadDmiIdTable(folder.c_str(), {}, false);
    EXPECT_EQ(table.raw, nullptr) << c.name;
    EXPECT_TRUE(table.settled) << c.name;
    EXPECT_EQ(table.source, TableSource::kNone) << c.name;
  }
  const FirmwareTable none = ReadDmiIdTable(nullptr, {}, false);
  EXPECT_EQ(none.raw, nullptr);
  EXPECT_TRUE(none.settled);
}

// Out of descriptors: the answer must not be kept, so that a later query
// tries again.
TEST_F(IdFolder, FailureThatMayPassLeavesItUnsettled) {
  WriteAllTexts();
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd; (fd = dup(0)) >= 0;) taken.push_back(fd);
  const int dupError = errno;
  const FirmwareTable table = Read();
  for (const int fd : taken) close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_EQ(dupError, EMFILE);
  EXPECT_EQ(table.raw, nullptr);
  EXPECT_FALSE(table.settled);
  EXPECT_NE(Decode(Read()), nullptr) << "with descriptors again, the files are read";
}

TEST_F(IdFolder, UuidTextTurnsBackIntoTheStoredBytes) {
  const std::vector<std::uint8_t> stored = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                            0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  const std::vector<std::uint8_t> swapped = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                             0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  const std::vector<std::uint8_t> zero(16);
  const std::string text = "00112233-4455-6677-8899-aabbccddeeff\n";
  struct Case {
    const char *name;
    std::string text;
    SmbiosVersion version;
    bool known;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"Before26StoredOrder", text, {2, 5, 0}, true, stored},
      {"Unknown26OrLater", text, {}, false, swapped},
      {"Known26", text, {2, 6, 0}, true, swapped},
      {"Known3", text, {3, 0, 0}, true, swapped},
      {"Written233Means23", text, {2, 33, 0}, true, stored},
      // An entry point that gives no version (0.0) is read as 2.6 or later.
      {"KnownAsNone", text, {0, 0, 0}, true, swapped},
      {"Uppercase", "00112233-4455-6677-8899-AABBCCDDEEFF\n", {}, false, swapped},
      {"NoNewline", "00112233-4455-6677-8899-aabbccddeeff", {}, false, swapped},
      {"Short", "00112233-4455-6677-8899-aabbccddeef\n", {}, false, zero},
      {"Long", "00112233-4455-6677-8899-aabbccddeeff0\n", {}, false, zero},
      {"HyphenMoved", "0011223-34455-6677-8899-aabbccddeeff\n", {}, false, zero},
      {"NotHex", "0011223g-4455-6677-8899-aabbccddeeff\n", {}, false, zero},
      {"NoHyphens", "00112233445566778899aabbccddeeff\n", {}, false, zero},
      {"Empty", "\n", {}, false, zero},
  };
  for (const Case &c : cases) {
    Write("product_uuid", c.text);
    const auto info = Decode(Read(c.version, c.known));
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(std::vector<std::uint8_t>(info->systemUuid, info->systemUuid + 16), c.bytes)
        << c.name;
    EXPECT_EQ(info->smbiosMajorVersion, c.version.major) << c.name;
    EXPECT_EQ(info->smbiosMinorVersion, c.version.minor) << c.name;
    // The field shows what the kernel printed.
    char shown[36];
    const std::size_t length =
        FormatUuid(info->systemUuid, info->smbiosMajorVersion, info->smbiosMinorVersion, shown);
    if (c.bytes != zero) {
      EXPECT_EQ(std::string(shown, length), text.substr(0, 36)) << c.name;
    }
  }
}

// Releases are formatted as the record's own: the BIOS minor two digits wide.
// Text that is not "major.minor" in 0..255 reads as not given, as FF FF does.
TEST_F(IdFolder, ReleaseNumbersAndChassisType) {
  struct Case {
    const char *name;
    const char *text;  // null: no file
    const char *bios;
    const char *ec;
  } releases[] = {
      {"Plain", "5.17\n", "5.17", "5.17"},
      {"OneDigitMinor", "1.4\n", "1.04", "1.4"},
      {"Zero", "0.0", "0.00", "0.0"},
      {"Largest", "255.254\n", "255.254", "255.254"},
      {"Absent", nullptr, "255.255", "255.255"},
      {"Empty", "\n", "255.255", "255.255"},
      {"Over255", "256.1\n", "255.255", "255.255"},
      {"NoMinor", "1.\n", "255.255", "255.255"},
      {"NoMajor", ".1\n", "255.255", "255.255"},
      {"NoDot", "1\n", "255.255", "255.255"},
      {"ThreeParts", "1.2.3\n", "255.255", "255.255"},
      {"Signed", "-1.2\n", "255.255", "255.255"},
      {"Space", " 1.2\n", "255.255", "255.255"},
      {"Letters", "a.b\n", "255.255", "255.255"},
  };
  for (const Case &c : releases) {
    std::filesystem::remove(folder_ + "/bios_release");
    std::filesystem::remove(folder_ + "/ec_firmware_release");
    Write("product_name", "M\n");
    if (c.text) Write("bios_release", c.text);
    if (c.text) Write("ec_firmware_release", c.text);
    const auto info = Decode(Read());
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(Ascii(info->biosRelease), c.bios) << c.name;
    EXPECT_EQ(Ascii(info->ecFirmwareRelease), c.ec) << c.name;
  }
  const struct {
    const char *text;
    int type;
  } chassis[] = {{"10\n", 10}, {"127\n", 127}, {"3", 3}, {"256\n", 0}, {"x\n", 0}, {"\n", 0}};
  for (const auto &c : chassis) {
    Write("chassis_type", c.text);
    const auto info = Decode(Read());
    ASSERT_NE(info, nullptr) << c.text;
    EXPECT_EQ(info->chassisType, c.type) << c.text;
  }
}

class TwoFolders : public IdFolder {
 public:
  std::string Tables() const { return folder_ + "/tables"; }
  std::string Ids() const { return folder_ + "/id"; }
  void WriteIn(const std::string &folder, const std::string &name, const std::string &bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }
};

TEST_F(TwoFolders, IdFilesAnswerOnlyWhereTheRawTableCannotBeRead) {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}}), {"Table Model"});
  const std::string stream(t.Stream().begin(), t.Stream().end());
  const std::string entryPoint25("_SM_\0\x1f\x02\x05", 8);
  struct Case {
    const char *name;
    void (*prepare)(TwoFolders &);
    TableSource source;
    int tableError;
    const char *model;
  } cases[] = {
      {"TablesFolderMissing", [](TwoFolders &) {}, TableSource::kIdFiles, ENOENT, "Id Model"},
      {"DmiUnreadable",
       [](TwoFolders &f) { std::filesystem::create_directories(f.Tables() + "/DMI"); },
       TableSource::kIdFiles, EISDIR, "Id Model"},
      {"DmiEmpty", [](TwoFolders &f) { f.WriteIn(f.Tables(), "DMI", ""); }, TableSource::kIdFiles,
       ENODATA, "Id Model"},
  };
  for (const Case &c : cases) {
    std::filesystem::remove_all(Tables());
    WriteIn(Ids(), "product_name", "Id Model\n");
    c.prepare(*this);
    const FirmwareTable table = FetchFromFolders(Tables().c_str(), Ids().c_str());
    EXPECT_EQ(table.source, c.source) << c.name;
    EXPECT_EQ(table.tableError, c.tableError) << c.name;
    EXPECT_TRUE(table.settled) << c.name;
    const auto info = Decode(table);
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(Ascii(info->systemProductName), c.model) << c.name;
  }

  // A readable table answers, the id files beside it notwithstanding.
  WriteIn(Tables(), "DMI", stream);
  FirmwareTable table = FetchFromFolders(Tables().c_str(), Ids().c_str());
  EXPECT_EQ(table.source, TableSource::kFirmware);
  EXPECT_EQ(Ascii(Decode(table)->systemProductName), "Table Model");

  // An entry point that can be read while the table cannot gives the version,
  // and with it the UUID's byte order.
  std::filesystem::remove(Tables() + "/DMI");
  WriteIn(Tables(), "smbios_entry_point", entryPoint25);
  WriteIn(Ids(), "product_uuid", "00112233-4455-6677-8899-aabbccddeeff\n");
  table = FetchFromFolders(Tables().c_str(), Ids().c_str());
  EXPECT_EQ(table.source, TableSource::kIdFiles);
  const auto info = Decode(table);
  EXPECT_EQ(info->smbiosMinorVersion, 5);
  EXPECT_EQ(info->systemUuid[0], 0x00) << "stored order before 2.6";

  // Neither source: no table, settled.
  std::filesystem::remove_all(Tables());
  std::filesystem::remove_all(Ids());
  table = FetchFromFolders(Tables().c_str(), Ids().c_str());
  EXPECT_EQ(table.raw, nullptr);
  EXPECT_EQ(table.source, TableSource::kNone);
  EXPECT_TRUE(table.settled);
}

// The version, which orders the id files' UUID, read with a failure that may
// pass: no table is kept, as when the raw table's own entry point fails so.
// The process's own memory, read at address 0, gives EIO, one such failure.
TEST_F(TwoFolders, VersionReadThatMayPassIsNotKept) {
  WriteIn(Ids(), "product_name", "Id Model\n");
  std::filesystem::create_directories(Tables());
  const std::string entryPoint = Tables() + "/smbios_entry_point";
  ASSERT_EQ(symlink("/proc/self/mem", entryPoint.c_str()), 0);
  const FirmwareTable table = FetchFromFolders(Tables().c_str(), Ids().c_str());
  std::free(table.raw);
  EXPECT_EQ(table.raw, nullptr);
  EXPECT_FALSE(table.settled);
}

}  // namespace
}  // namespace varnet::testing

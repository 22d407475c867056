// GetDeviceField over a scripted firmware service: names (unknown, null,
// case, near misses), each kind of field, the UUID's byte order by version
// and its absence, texts cut at the buffer, a null buffer, and the one
// record it shares with the two answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api/device_record.h"
#include "api/shared_state.h"
#include "api/varnet.h"
#include "smbios/record_fields.h"
#include "tests/case_name.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

struct Answer {
  int result;
  std::string text;
};

// Asks into a buffer with guard bytes after VARNET_BUFFER_SIZE.
Answer AskField(const char *name) {
  std::vector<char> buffer(VARNET_BUFFER_SIZE + 16, '\x55');
  const int result = GetDeviceField(name, buffer.data());
  for (std::size_t i = VARNET_BUFFER_SIZE; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], '\x55') << "written past the buffer at " << i;
  }
  EXPECT_EQ(std::strlen(buffer.data()), result < 0 ? 0u : static_cast<std::size_t>(result));
  return {result, buffer.data()};
}

const Bytes kCountingUuid = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
const std::string kSwapped = "33221100-5544-7766-8899-aabbccddeeff";
const std::string kStored = "00112233-4455-6677-8899-aabbccddeeff";

// A BIOS structure with its vendor and release, a system structure with its
// product name, `family` and `uuid`, a chassis of type 0x97 (locked rack).
Bytes Table(const Bytes &uuid, std::uint8_t major = 3, std::uint8_t minor = 2,
            const std::string &family = "Roadrunners") {
  Bytes system = Fields(0x1B, {{0x05, 1}, {0x1A, 2}});
  std::copy(uuid.begin(), uuid.end(), system.begin() + 4);
  TableBuilder t;
  t.Add(0, Fields(0x18, {{0x04, 1}, {0x14, 2}, {0x15, 7}}), {"Acme"});
  t.Add(1, system, {"Roadrunner 9", family});
  t.Add(3, Fields(0x09, {{0x05, 0x97}}));
  return t.Raw(major, minor, 1);
}

// A BIOS structure with the BIOS's and the controller's release bytes.
Bytes Releases(std::uint8_t major, std::uint8_t minor, std::uint8_t ecMajor, std::uint8_t ecMinor) {
  TableBuilder t;
  t.Add(0, Fields(0x18, {{0x14, major}, {0x15, minor}, {0x16, ecMajor}, {0x17, ecMinor}}));
  return t.Raw(3, 2, 0);
}

// System structures of these formatted lengths, in order, each with the
// counting UUID's bytes as far as it reaches.
Bytes Systems(std::initializer_list<std::uint8_t> lengths) {
  TableBuilder t;
  for (const std::uint8_t length : lengths) {
    Bytes system = Fields(length, {});
    for (std::size_t i = 4; i < system.size() && i < 20; ++i) system[i] = kCountingUuid[i - 4];
    t.Add(1, system);
  }
  return t.Raw(3, 2, 0);
}

struct FieldCase {
  const char *name;
  Bytes table;  // empty: no firmware-table service
  const char *field;
  int result;
  std::string text;
};

class DeviceField : public ::testing::TestWithParam<FieldCase> {
 protected:
  void SetUp() override {
    ReleaseDeviceRecord();
    ResetFirmware();
  }
  void TearDown() override { ReleaseDeviceRecord(); }
};

TEST_P(DeviceField, AnswersTheFieldAsTheRecordHoldsIt) {
  const FieldCase &c = GetParam();
  Firmware().present = !c.table.empty();
  Firmware().table = c.table;
  const Answer answer = AskField(c.field);
  EXPECT_EQ(answer.result, c.result);
  EXPECT_EQ(answer.text, c.text);
}

const std::string kLong(2000, 'a');
const std::string kPairAtTheEnd = std::string(1019, 'a') + "\xF0\x9F\x98\x80";

INSTANTIATE_TEST_SUITE_P(
    Names, DeviceField,
    ::testing::Values(FieldCase{"Known", Table(kCountingUuid), "biosVendor", 4, "Acme"},
                      FieldCase{"Unknown", Table(kCountingUuid), "vendor", -1, ""},
                      FieldCase{"CaseMatters", Table(kCountingUuid), "BiosVendor", -1, ""},
                      FieldCase{"Prefix", Table(kCountingUuid), "biosVendo", -1, ""},
                      FieldCase{"Longer", Table(kCountingUuid), "biosVendorX", -1, ""},
                      FieldCase{"Empty", Table(kCountingUuid), "", -1, ""},
                      FieldCase{"Source", Table(kCountingUuid), "source", 5, "table"},
                      FieldCase{"SourceWithoutService", {}, "source", 4, "none"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Values, DeviceField,
    ::testing::Values(
        FieldCase{"TextWithoutDefault", Table(kCountingUuid), "boardProduct", 0, ""},
        FieldCase{"Release", Table(kCountingUuid), "biosRelease", 4, "2.07"},
        FieldCase{"Version", Table(kCountingUuid, 2, 8), "smbiosMinorVersion", 1, "8"},
        FieldCase{"Revision", Table(kCountingUuid), "dmiRevision", 1, "1"},
        FieldCase{"ChassisTypeWithItsLock", Table(kCountingUuid), "chassisType", 3, "151"},
        FieldCase{"NumberWithoutService", {}, "smbiosMajorVersion", 1, "0"},
        FieldCase{"LongTextIsCut", Table(kCountingUuid, 3, 2, kLong), "systemFamily", 1022,
                  kLong.substr(0, 1022)},
        // U+1F600 is a pair, two 3-byte halves: both or neither.
        FieldCase{"PairIsNotCut", Table(kCountingUuid, 3, 2, kPairAtTheEnd), "systemFamily", 1019,
                  kPairAtTheEnd.substr(0, 1019)}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Uuids, DeviceField,
    ::testing::Values(
        FieldCase{"Smbios32", Table(kCountingUuid, 3, 2), "systemUuid", 36, kSwapped},
        FieldCase{"Smbios26", Table(kCountingUuid, 2, 6), "systemUuid", 36, kSwapped},
        FieldCase{"Smbios25", Table(kCountingUuid, 2, 5), "systemUuid", 36, kStored},
        // Firmware that wrote 2.31 or 2.33 meant 2.3, and 2.51 meant 2.6.
        FieldCase{"Written231Means23", Table(kCountingUuid, 2, 31), "systemUuid", 36, kStored},
        FieldCase{"Written233Means23", Table(kCountingUuid, 2, 33), "systemUuid", 36, kStored},
        FieldCase{"Written251Means26", Table(kCountingUuid, 2, 51), "systemUuid", 36, kSwapped},
        FieldCase{"NoVersionCountsAsCurrent", Table(kCountingUuid, 0, 0), "systemUuid", 36,
                  kSwapped},
        FieldCase{"AllZerosIsNone", Table(Bytes(16, 0x00)), "systemUuid", 0, ""},
        FieldCase{"AllOnesIsNone", Table(Bytes(16, 0xFF)), "systemUuid", 0, ""},
        FieldCase{"AlmostAllOnes", Table(Bytes(15, 0xFF)), "systemUuid", 36,
                  "ffffffff-ffff-ffff-ffff-ffffffffff00"},
        // A system structure that ends inside the UUID gave part of it: no
        // identifier. The first whole one counts, as in the kernel's id file.
        FieldCase{"EndsInsideTheUuid", Systems({0x17}), "systemUuid", 0, ""},
        FieldCase{"EndsJustAfterTheUuid", Systems({0x18}), "systemUuid", 36, kSwapped},
        FieldCase{"WholeThenEndsInside", Systems({0x1B, 0x10}), "systemUuid", 36, kSwapped},
        FieldCase{"EndsInsideThenWhole", Systems({0x10, 0x1B}), "systemUuid", 36, kSwapped},
        FieldCase{"WholeThenNoUuid", Systems({0x1B, 0x08}), "systemUuid", 36, kSwapped}),
    CaseName());

// FF FF says the firmware has no such release: no text, though the record
// holds "255.255". Only both bytes at FF say so.
INSTANTIATE_TEST_SUITE_P(
    Releases, DeviceField,
    ::testing::Values(
        FieldCase{"BiosNotGiven", Releases(0xFF, 0xFF, 1, 4), "biosRelease", 0, ""},
        FieldCase{"ControllerNotGiven", Releases(2, 7, 0xFF, 0xFF), "ecFirmwareRelease", 0, ""},
        FieldCase{"BiosBesideNotGiven", Releases(2, 7, 0xFF, 0xFF), "biosRelease", 4, "2.07"},
        FieldCase{"OneByteAtFF", Releases(2, 7, 0xFF, 0), "ecFirmwareRelease", 5, "255.0"},
        FieldCase{"MinorAtFF", Releases(0, 0xFF, 1, 4), "biosRelease", 5, "0.255"}),
    CaseName());

class DeviceFieldRecord : public DeviceField {};

TEST_F(DeviceFieldRecord, EveryNameIsKnown) {
  Firmware().table = Table(kCountingUuid);
  for (std::size_t i = 0; i < kRecordFieldCount; ++i)
    EXPECT_GE(AskField(kRecordFields[i].name).result, 0) << kRecordFields[i].name;
}

TEST_F(DeviceFieldRecord, NullNameOrBufferWritesNothing) {
  Firmware().table = Table(kCountingUuid);
  EXPECT_EQ(AskField(nullptr).result, -1);
  EXPECT_EQ(GetDeviceField("biosVendor", nullptr), 0);
  EXPECT_EQ(GetDeviceField("vendor", nullptr), -1) << "an unknown name, whatever the buffer";
  EXPECT_EQ(GetDeviceField(nullptr, nullptr), -1);
  EXPECT_EQ(Firmware().sizeCalls, 0) << "no buffer, no firmware read";
}

TEST_F(DeviceFieldRecord, SharesOneFirmwareReadWithTheAnswers) {
  Firmware().table = Table(kCountingUuid);
  EXPECT_EQ(AskField("systemProductName").text, "Roadrunner 9");
  char buffer[VARNET_BUFFER_SIZE];
  EXPECT_EQ(GetDeviceVendor(buffer), 4);
  EXPECT_STREQ(buffer, "Acme");
  EXPECT_EQ(GetDeviceModel(buffer), 12);
  EXPECT_EQ(AskField("chassisType").text, "151");
  EXPECT_EQ(Firmware().sizeCalls, 1);
  EXPECT_EQ(Firmware().fillCalls, 1);
}

TEST_F(DeviceFieldRecord, PassingFailureAnswersAnEmptyRecordThenReadsAgain) {
  Firmware().table = Table(kCountingUuid);
  Firmware().failFill = true;
  EXPECT_EQ(AskField("systemProductName").text, "");
  EXPECT_EQ(AskField("source").text, "none");
  EXPECT_EQ(AskField("chassisType").text, "0");
  Firmware().failFill = false;
  EXPECT_EQ(AskField("systemProductName").text, "Roadrunner 9");
  EXPECT_EQ(AskField("source").text, "table");
  EXPECT_EQ(Firmware().fillCalls, 4) << "each failed query, then one that settles";
}

// The first record is made in a room of the library's own data when it fits:
// a room a byte short, exact or a byte long, for records of many sizes. The
// room's bytes past its size must stay as they were, and the record must
// hold what the heap's copy holds.
TEST(DeviceRecordRoom, RecordFitsItsRoomExactlyOrGoesToTheHeap) {
  for (std::size_t length = 1; length <= 1100; length += 7) {
    const std::string family = std::string(length, 'f') + "\xC3\xA9";
    const Bytes raw = Table(kCountingUuid, 3, 2, family);
    const SmbiosInfo info(raw.data(), raw.size());
    DeviceRecord *heap = MakeDeviceRecord(info);
    ASSERT_NE(heap, nullptr);
    std::size_t size = sizeof(DeviceRecord);
    for (const DeviceText &text : heap->texts)
      size = std::max(size, sizeof(DeviceRecord) + text.offset + text.length + 1);
    for (const std::size_t roomSize : {size - 1, size, size + 1}) {
      alignas(8) char room[2048 + 16];
      std::memset(room, 0x55, sizeof room);
      DeviceRecord *made = MakeDeviceRecord(info, room, roomSize);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made == reinterpret_cast<DeviceRecord *>(room), size <= roomSize)
          << "record of " << size << " bytes, room of " << roomSize;
      EXPECT_EQ(std::memcmp(made, heap, size), 0) << size;
      for (std::size_t i = roomSize; i < sizeof room; ++i)
        ASSERT_EQ(room[i], '\x55') << "written past a room of " << roomSize << " at " << i;
      if (made != reinterpret_cast<DeviceRecord *>(room)) std::free(made);
    }
    std::free(heap);
  }
}

}  // namespace
}  // namespace varnet::testing

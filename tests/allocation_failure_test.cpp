// Each allocation of the first query fails in turn. Nothing crashes, and a
// query answers either the defaults or every firmware value: a record with a
// text that could not be stored is not kept, so the next query reads again
// and answers them all. After the first query nothing is allocated. Each
// allocation of a table's opening fails in turn too: the open says so, and
// leaves nothing allocated.
// Interposes malloc, so it is built without the sanitizers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "api/shared_state.h"
#include "api/varnet.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

extern "C" void *__libc_malloc(std::size_t size);
extern "C" void __libc_free(void *block);

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
std::atomic<int> failAt{-1};
std::atomic<int> live{0};  // blocks allocated while counting, less those freed

}  // namespace

extern "C" void *malloc(std::size_t size) {
  if (!counting.load(std::memory_order_relaxed)) return __libc_malloc(size);
  if (allocations.fetch_add(1) == failAt.load()) return nullptr;
  void *block = __libc_malloc(size);
  if (block != nullptr) ++live;
  return block;
}

extern "C" void free(void *block) {
  if (block != nullptr && counting.load(std::memory_order_relaxed)) --live;
  __libc_free(block);
}

namespace varnet::testing {
namespace {

// Past the inline storage, so each is a heap text: the vendor as many
// machines give it, the model and version made up as long.
const std::string kVendor = "American Megatrends International, LLC.";
const std::string kModel = "Roadrunner 9 Extreme Performance Edition";
const std::string kVersion(40, 'v');

// A table under a page is read where the first query keeps it, on its
// stack; a larger one, padded by a structure no field comes from, onto the
// heap. A record of the usual size is made in the library's own room; one
// with a board name and version of 1000 bytes each, on the heap.
void Serve(bool largeTable, bool largeRecord) {
  ResetFirmware();
  TableBuilder t;
  t.Add(0, Fields(0x12, {{0x04, 1}}), {kVendor});
  t.Add(1, Fields(0x08, {{0x05, 1}, {0x06, 2}}), {kModel, kVersion});
  if (largeTable) t.Add(0x80, Fields(0x04, {}), {std::string(5000, 'p')});
  if (largeRecord) {
    t.Add(2, Fields(0x08, {{0x05, 1}, {0x06, 2}}),
          {std::string(1000, 'b'), std::string(1000, 'v')});
  }
  Firmware().table = t.Raw();
}

std::string Ask(int (*query)(char *)) {
  char answer[VARNET_BUFFER_SIZE];
  query(answer);
  return answer;
}

std::string AskField(const char *name) {
  char answer[VARNET_BUFFER_SIZE];
  GetDeviceField(name, answer);
  return answer;
}

// The first query's allocations, with the one numbered `fail` failing (-1:
// none); returns how many it made.
int FirstQuery(bool largeTable, bool largeRecord, int fail, std::string *vendor,
               std::string *model) {
  ReleaseDeviceRecord();
  Serve(largeTable, largeRecord);
  char answer[VARNET_BUFFER_SIZE];
  allocations = 0;
  failAt = fail;
  counting = true;
  GetDeviceModel(answer);
  counting = false;
  const int made = allocations.load();
  *model = answer;
  // Not counted: a failure above leaves no record, and this reads again.
  *vendor = Ask(GetDeviceVendor);
  return made;
}

TEST(AllocationFailure, EachOneOfTheFirstQueryIsSurvivedAndRetried) {
  const struct Case {
    const char *name;
    bool largeTable, largeRecord;
    int fewest;
  } cases[] = {
      {"the three long texts", false, false, 3},
      {"the table and the three long texts", true, false, 4},
      {"the five long texts and the record", false, true, 6},
  };
  for (const Case &c : cases) {
    std::string vendor, model;
    const int made = FirstQuery(c.largeTable, c.largeRecord, -1, &vendor, &model);
    ASSERT_EQ(model, kModel) << c.name;
    ASSERT_GE(made, c.fewest) << c.name;
    int defaulted = 0;
    for (int fail = 0; fail < made; ++fail) {
      FirstQuery(c.largeTable, c.largeRecord, fail, &vendor, &model);
      EXPECT_TRUE(model == "PC" || model == kModel) << c.name << ", " << fail << ": " << model;
      defaulted += model == "PC";
      EXPECT_EQ(vendor, kVendor) << c.name << ", allocation " << fail;
      EXPECT_EQ(Ask(GetDeviceModel), kModel) << c.name << ", allocation " << fail;
      EXPECT_EQ(AskField("systemVersion"), kVersion) << c.name << ", allocation " << fail;
    }
    EXPECT_EQ(defaulted, made) << c.name << ": every allocation is needed for the answer";
  }
  ReleaseDeviceRecord();
}

// GetDeviceField with only its own allocations counted, the one numbered
// `fail` failing; `made` gets their count.
std::string AskCounting(const char *name, int fail, int *made) {
  char answer[VARNET_BUFFER_SIZE];
  allocations = 0;
  failAt = fail;
  counting = true;
  GetDeviceField(name, answer);
  counting = false;
  *made = allocations.load();
  return answer;
}

TEST(AllocationFailure, EachOneOfTheFirstIdentityQueryIsSurvivedAndRetried) {
  ReleaseDeviceRecord();
  Serve(false, true);
  AskField("systemVersion");  // the record first: only the identity's allocations are counted
  int made = 0;
  ASSERT_EQ(AskCounting("computerModel", -1, &made), kModel);
  ASSERT_GE(made, 3) << "the long texts and the fields' block";
  for (int fail = 0; fail < made; ++fail) {
    std::free(sharedIdentity.exchange(nullptr));
    int tried = 0;
    EXPECT_EQ(AskCounting("computerModel", fail, &tried), "") << "allocation " << fail;
    EXPECT_EQ(AskField("computerModel"), kModel) << "allocation " << fail;
  }
  ReleaseDeviceRecord();
}

TEST(AllocationFailure, NoQueryAfterTheFirstAllocates) {
  ReleaseDeviceRecord();
  Serve(false, false);
  char answer[VARNET_BUFFER_SIZE];
  GetDeviceField("systemProductName", answer);
  GetDeviceField("hardwareId0", answer);
  allocations = 0;
  counting = true;
  for (int i = 0; i < 100; ++i) {
    GetDeviceVendor(answer);
    GetDeviceModel(answer);
    GetDeviceField("systemUuid", answer);
    GetDeviceField("oemString4", answer);
    GetDeviceField("computerMaker", answer);
    GetDeviceField("hardwareId13", answer);
    GetDeviceField("no such field", answer);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  ReleaseDeviceRecord();
}

// Opens `bytes` with the allocation numbered `fail` failing (-1: none),
// checks the model, closes the table; returns the open's status, and in
// `made` the allocations it tried, in `left` those not freed by the close.
int OpenCounting(const std::vector<std::uint8_t> &bytes, int fail, const char *model, int *made,
                 int *left) {
  VarnetTable *table = nullptr;
  allocations = 0;
  live = 0;
  failAt = fail;
  counting = true;
  const int status = OpenDeviceTable(bytes.data(), bytes.size(), &table);
  *made = allocations.load();
  char answer[VARNET_BUFFER_SIZE] = "";
  GetTableField(table, "computerModel", answer);
  EXPECT_EQ(status == VARNET_TABLE_OK, table != nullptr);
  if (status == VARNET_TABLE_OK) {
    EXPECT_STREQ(answer, model);
  }
  CloseDeviceTable(table);
  counting = false;
  *left = live.load();
  return status;
}

TEST(AllocationFailure, EachOneOfATableOpenGivesNoMemoryAndLeavesNothing) {
  TableBuilder t;
  t.Add(0, Fields(0x12, {{0x04, 1}}), {kVendor});
  t.Add(1, Fields(0x08, {{0x05, 1}, {0x06, 2}}), {kModel, kVersion});
  t.Add(2, Fields(0x08, {{0x05, 1}}), {std::string(1000, 'b')});
  std::ifstream file(VARNET_TREE_CORPUS_DIR "/lenovo-thinkpad-x13s.dtb", std::ios::binary);
  const std::vector<std::uint8_t> tree{std::istreambuf_iterator<char>(file), {}};
  const struct Case {
    const char *name;
    std::vector<std::uint8_t> bytes;
    const char *model;
  } cases[] = {{"a saved table", t.Raw(), kModel.c_str()},
               {"a device tree", tree, "Lenovo ThinkPad X13s"}};
  for (const Case &c : cases) {
    int made = 0, left = 0;
    ASSERT_EQ(OpenCounting(c.bytes, -1, c.model, &made, &left), VARNET_TABLE_OK) << c.name;
    EXPECT_EQ(left, 0) << c.name;
    ASSERT_GE(made, 3) << c.name << ": the texts, the record, the identity fields, the block";
    for (int fail = 0; fail < made; ++fail) {
      int tried = 0;
      EXPECT_EQ(OpenCounting(c.bytes, fail, c.model, &tried, &left), VARNET_TABLE_NO_MEMORY)
          << c.name << ", allocation " << fail;
      EXPECT_EQ(left, 0) << c.name << ", allocation " << fail;
    }
  }
}

}  // namespace
}  // namespace varnet::testing

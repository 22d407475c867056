// Each allocation of the first query fails in turn. Nothing crashes, the
// answer is the defaults or the firmware's, and the next query answers the
// firmware's values: only a field whose own text could not be stored stays
// empty. Interposes malloc, so it is built without the sanitizers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "api/shared_state.h"
#include "api/varnet.h"
#include "tests/fake_platform.h"
#include "tests/record_text.h"
#include "tests/table_builder.h"

extern "C" void *__libc_malloc(std::size_t size);

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
std::atomic<int> failAt{-1};

}  // namespace

extern "C" void *malloc(std::size_t size) {
  if (counting.load(std::memory_order_relaxed) && allocations.fetch_add(1) == failAt.load())
    return nullptr;
  return __libc_malloc(size);
}

namespace varnet::testing {
namespace {

const std::string kLongVersion(40, 'v');  // past the inline storage: a heap text

void Serve() {
  ResetFirmware();
  TableBuilder t;
  t.Add(0, Fields(0x12, {{0x04, 1}}), {"Acme"});
  t.Add(1, Fields(0x08, {{0x05, 1}, {0x06, 2}}), {"Roadrunner", kLongVersion});
  Firmware().table = t.Raw();
}

// The first query's allocations, with the one numbered `fail` failing (-1:
// none); returns how many it made.
int FirstQuery(int fail, std::string *model) {
  ReleaseDeviceRecord();
  Serve();
  char answer[VARNET_BUFFER_SIZE];
  allocations = 0;
  failAt = fail;
  counting = true;
  GetDeviceModel(answer);
  counting = false;
  *model = answer;
  return allocations.load();
}

std::string Ask(int (*query)(char *)) {
  char answer[VARNET_BUFFER_SIZE];
  query(answer);
  return answer;
}

TEST(AllocationFailure, EachOneOfTheFirstQueryIsSurvivedAndRetried) {
  std::string model;
  const int made = FirstQuery(-1, &model);
  ASSERT_EQ(model, "Roadrunner");
  ASSERT_GE(made, 3) << "the table, the record and the long text";
  for (int fail = 0; fail < made; ++fail) {
    FirstQuery(fail, &model);
    EXPECT_TRUE(model == "PC" || model == "Roadrunner") << "allocation " << fail << ": " << model;
    EXPECT_EQ(Ask(GetDeviceVendor), "Acme") << "allocation " << fail;
    EXPECT_EQ(Ask(GetDeviceModel), "Roadrunner") << "allocation " << fail;
    const std::string version = Ascii(AcquireDeviceRecord()->info.systemVersion);
    EXPECT_TRUE(version.empty() || version == kLongVersion) << "allocation " << fail;
  }
  ReleaseDeviceRecord();
}

}  // namespace
}  // namespace varnet::testing

// The exports over a scripted firmware service: defaults, encoding, the one
// firmware read, retries after passing failures, truncation, a null buffer,
// racing first calls and a first call that never finishes.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "api/shared_state.h"
#include "api/varnet.h"
#include "platform/firmware_function.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseDeviceRecord();
    ResetFirmware();
  }
  void TearDown() override { ReleaseDeviceRecord(); }

  static void Serve(const std::string &vendor, const std::string &model) {
    TableBuilder t;
    t.Add(0, Fields(0x12, {{0x04, vendor.empty() ? 0 : 1}}), {vendor.empty() ? "x" : vendor});
    t.Add(1, Fields(0x08, {{0x05, 1}}), {model});
    Firmware().table = t.Raw();
  }
  struct Answer {
    int result;
    std::string text;
  };
  static Answer Ask(int (*query)(char *)) {
    std::vector<char> buffer(VARNET_BUFFER_SIZE + 16, '\x55');
    const int result = query(buffer.data());
    for (std::size_t i = VARNET_BUFFER_SIZE; i < buffer.size(); ++i) {
      EXPECT_EQ(buffer[i], '\x55') << "written past the buffer at " << i;
    }
    EXPECT_EQ(std::strlen(buffer.data()), static_cast<std::size_t>(result));
    return {result, buffer.data()};
  }
};

TEST_F(Exports, AnswerTheFirmwareTexts) {
  Serve("Acme", "Roadrunner 9");
  EXPECT_EQ(Ask(GetDeviceVendor).text, "Acme");
  const Answer model = Ask(GetDeviceModel);
  EXPECT_EQ(model.text, "Roadrunner 9");
  EXPECT_EQ(model.result, 12);
}

TEST_F(Exports, FallBackToTheDefaults) {
  struct Case {
    const char *name;
    void (*script)();
  } cases[] = {
      {"NoFunction", [] { Firmware().present = false; }},
      {"SizeZero", [] { Serve("Acme", "Model"), Firmware().answerZeroSize = true; }},
      {"FillFails", [] { Serve("Acme", "Model"), Firmware().failFill = true; }},
      {"TableGrewBetweenCalls", [] { Serve("Acme", "Model"), Firmware().growBy = 16; }},
      {"EmptyStrings", [] { Serve("", ""); }},
      {"HeaderOnly", [] { Firmware().table = {0, 3, 2, 0, 0, 0, 0, 0}; }},
  };
  for (const Case &c : cases) {
    ReleaseDeviceRecord();
    ResetFirmware();
    c.script();
    const Answer vendor = Ask(GetDeviceVendor);
    EXPECT_EQ(vendor.text, "UNKNOWN") << c.name;
    EXPECT_EQ(vendor.result, 7) << c.name;
    const Answer model = Ask(GetDeviceModel);
    EXPECT_EQ(model.text, "PC") << c.name;
    EXPECT_EQ(model.result, 2) << c.name;
  }
}

TEST_F(Exports, EncodeAsUtf8UnitByUnit) {
  // The Linux stand-in reads UTF-8; the pair comes back as two 3-byte halves.
  Serve("Caf\xC3\xA9 \xE4\xB8\xAD", "\xF0\x9F\x98\x80");
  const Answer vendor = Ask(GetDeviceVendor);
  EXPECT_EQ(vendor.text, "Caf\xC3\xA9 \xE4\xB8\xAD");
  EXPECT_EQ(vendor.result, 9);
  EXPECT_EQ(Ask(GetDeviceModel).text, "\xED\xA0\xBD\xED\xB8\x80");
}

TEST_F(Exports, ReadTheFirmwareOnceForBoth) {
  for (bool modelFirst : {true, false}) {
    ReleaseDeviceRecord();
    ResetFirmware();
    Serve("Acme", "Model");
    if (modelFirst) Ask(GetDeviceModel);
    for (int i = 0; i < 3; ++i) {
      Ask(GetDeviceVendor);
      Ask(GetDeviceModel);
    }
    EXPECT_EQ(Firmware().sizeCalls, 1);
    EXPECT_EQ(Firmware().fillCalls, 1);
  }
}

TEST_F(Exports, SettledEmptyRecordIsKept) {
  // No table is an answer too: a machine without SMBIOS is not asked forever.
  struct Case {
    const char *name;
    void (*script)();
  } cases[] = {
      {"NoFunction", [] { Firmware().present = false; }},
      {"SizeZero", [] { Firmware().answerZeroSize = true; }},
      // 1168, ERROR_NOT_FOUND: the firmware has no such table.
      {"SizeZeroNotFound", [] { Firmware().answerZeroSize = true, Firmware().lastError = 1168; }},
      {"HeaderOnly", [] { Firmware().table = {0, 3, 2, 0, 0, 0, 0, 0}; }},
  };
  for (const Case &c : cases) {
    ReleaseDeviceRecord();
    ResetFirmware();
    c.script();
    EXPECT_EQ(Ask(GetDeviceModel).text, "PC") << c.name;
    const int calls = Firmware().sizeCalls;
    ResetFirmware();
    Serve("Acme", "Model");
    EXPECT_EQ(Ask(GetDeviceModel).text, "PC") << c.name;
    EXPECT_EQ(Firmware().sizeCalls, 0) << c.name << " (" << calls << " before)";
  }
}

TEST_F(Exports, PassingFailureIsTriedAgain) {
  struct Case {
    const char *name;
    void (*script)();
  } cases[] = {
      {"FillFails", [] { Firmware().failFill = true; }},
      {"TableGrewBetweenCalls", [] { Firmware().growBy = 16; }},
      {"SizeZeroNotEnoughMemory",
       [] { Firmware().answerZeroSize = true, Firmware().lastError = kErrorNotEnoughMemory; }},
      {"SizeZeroOutOfMemory",
       [] { Firmware().answerZeroSize = true, Firmware().lastError = kErrorOutOfMemory; }},
  };
  for (const Case &c : cases) {
    ReleaseDeviceRecord();
    ResetFirmware();
    Serve("Acme", "Model");
    c.script();
    EXPECT_EQ(Ask(GetDeviceVendor).text, "UNKNOWN") << c.name;
    EXPECT_EQ(Ask(GetDeviceModel).text, "PC") << c.name;
    ResetFirmware();
    Serve("Acme", "Model");
    EXPECT_EQ(Ask(GetDeviceModel).text, "Model") << c.name;
    EXPECT_EQ(Ask(GetDeviceVendor).text, "Acme") << c.name;
    EXPECT_EQ(Firmware().sizeCalls, 1) << c.name << ": settled after one more read";
  }
}

TEST_F(Exports, LongAnswersStopOnASequenceBoundary) {
  struct Case {
    std::string model;
    std::size_t expectedLength;
  } cases[] = {
      {std::string(1022, 'a'), 1022},
      {std::string(2000, 'a'), 1022},
      {std::string(1020, 'a') + "\xE4\xB8\xAD", 1020},  // 3 bytes would end at 1023
      {std::string(1019, 'a') + "\xE4\xB8\xAD", 1022},
      {std::string(1021, 'a') + "\xC3\xA9", 1021},
      // U+1F600 is a surrogate pair, 3 + 3 bytes: both halves or neither.
      {std::string(1019, 'a') + "\xF0\x9F\x98\x80", 1019},
      {std::string(1016, 'a') + "\xF0\x9F\x98\x80", 1022},
  };
  for (const Case &c : cases) {
    ReleaseDeviceRecord();
    ResetFirmware();
    Serve("Acme", c.model);
    const Answer model = Ask(GetDeviceModel);
    EXPECT_EQ(static_cast<std::size_t>(model.result), c.expectedLength);
    const std::string pairAsHalves = "\xED\xA0\xBD\xED\xB8\x80";
    const std::string expected = c.model.substr(0, c.model.find('\xF0')) + pairAsHalves;
    EXPECT_EQ(model.text, expected.substr(0, c.expectedLength));
  }
}

TEST_F(Exports, AnswersOfEveryLengthAreCopiedWholeAndAlone) {
  // The copy goes in pieces of 16, 8, 4 and single bytes: each length, and
  // nothing written past the answer's NUL.
  for (std::size_t length = 1; length <= 70; ++length) {
    ReleaseDeviceRecord();
    ResetFirmware();
    std::string model(length, ' ');
    for (std::size_t i = 0; i < length; ++i) model[i] = static_cast<char>('A' + i % 26);
    Serve("Acme", model);
    for (int query = 0; query < 2; ++query) {  // the first query, then the record
      std::vector<char> buffer(VARNET_BUFFER_SIZE, '\x55');
      ASSERT_EQ(GetDeviceModel(buffer.data()), static_cast<int>(length));
      EXPECT_EQ(std::string(buffer.data()), model);
      for (std::size_t i = length + 1; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], '\x55') << "length " << length << ", written at " << i;
    }
  }
}

TEST_F(Exports, NullBufferWritesNothing) {
  Serve("Acme", "Model");
  EXPECT_EQ(GetDeviceVendor(nullptr), 0);
  EXPECT_EQ(GetDeviceModel(nullptr), 0);
}

TEST_F(Exports, RacingFirstCallsPublishOneRecord) {
  Serve("Acme", "Model");
  constexpr int kThreads = 16;
  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) {
      }
      char buffer[VARNET_BUFFER_SIZE];
      const bool vendor = i % 2 == 0;
      (vendor ? GetDeviceVendor : GetDeviceModel)(buffer);
      if (std::string(buffer) != (vendor ? "Acme" : "Model")) wrong.fetch_add(1);
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  // Racers may each read the firmware; the losers' copies are freed (the
  // sanitizer builds check that none leaks), and later calls read nothing.
  const int reads = Firmware().fillCalls;
  EXPECT_GE(reads, 1);
  EXPECT_LE(reads, kThreads);
  EXPECT_EQ(AcquireDeviceRecord(), AcquireDeviceRecord());
  Ask(GetDeviceVendor);
  EXPECT_EQ(Firmware().fillCalls, reads);
}

// Holds the first fetch until the test lets it go; later fetches pass.
std::atomic<int> heldFetches{0};
std::atomic<bool> letGo{false};
void HoldFirstFetch() {
  if (heldFetches.fetch_add(1) != 0) return;
  while (!letGo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(Exports, QueryDoesNotWaitForAFetchInAnotherThread) {
  // A forked child inherits a first query that is under way with no thread
  // to finish it; a host's DllMain may ask while another thread's first
  // query waits for the loader lock. Neither may wait for it.
  Serve("Acme", "Model");
  heldFetches = 0;
  letGo = false;
  Firmware().onFetch = HoldFirstFetch;
  std::thread first([] {
    char buffer[VARNET_BUFFER_SIZE];
    GetDeviceModel(buffer);
  });
  while (heldFetches.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const pid_t child = fork();
  if (child == 0) {
    alarm(5);
    char buffer[VARNET_BUFFER_SIZE];
    GetDeviceVendor(buffer);
    _exit(std::string(buffer) == "Acme" ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child's query " << (WIFSIGNALED(status) ? "hung" : "answered wrong");

  EXPECT_EQ(Ask(GetDeviceVendor).text, "Acme") << "in the parent, beside the held query";
  letGo = true;
  first.join();
  EXPECT_EQ(Ask(GetDeviceModel).text, "Model");
}

// A header whose length is near 4 GiB, in bytes that hold it (zero pages,
// mapped but never touched): the structures are those of that length, not
// of a sum cut to 32 bits.
TEST(TableExports, ReadAHeaderLengthNear4GiBAsItIs) {
  if (sizeof(std::size_t) < 8) GTEST_SKIP() << "a 32-bit size holds no such table";
  const auto size = static_cast<std::size_t>(std::uint64_t{0xFFFFFFFFu} + 8);
  void *mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) GTEST_SKIP() << "no room to map 4 GiB";
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x04, 1}}), {"Acme"});
  const Bytes raw = t.Raw();
  auto *bytes = static_cast<std::uint8_t *>(mapped);
  std::memcpy(bytes, raw.data(), raw.size());
  for (int i = 4; i < 8; ++i) bytes[i] = 0xFF;  // the length: 4 GiB less a byte
  VarnetTable *table = nullptr;
  ASSERT_EQ(OpenDeviceTable(bytes, size, &table), VARNET_TABLE_OK);
  char buffer[VARNET_BUFFER_SIZE];
  EXPECT_EQ(GetTableField(table, "systemManufacturer", buffer), 4);
  EXPECT_STREQ(buffer, "Acme");
  CloseDeviceTable(table);
  munmap(mapped, size);
}

}  // namespace
}  // namespace varnet::testing

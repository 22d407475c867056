// The exports over a scripted firmware service: defaults, encoding, the one
// firmware read, truncation, a null buffer and racing first calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "api/shared_state.h"
#include "api/varnet.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseSharedSmbiosInfo();
    ResetFirmware();
  }
  void TearDown() override { ReleaseSharedSmbiosInfo(); }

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
    ReleaseSharedSmbiosInfo();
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
    ReleaseSharedSmbiosInfo();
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

TEST_F(Exports, MissingFirmwareIsNotAskedAgain) {
  Firmware().present = false;
  EXPECT_EQ(Ask(GetDeviceModel).text, "PC");
  // The record exists now (empty); it is not read again.
  Serve("Acme", "Model");
  Firmware().present = true;
  EXPECT_EQ(Ask(GetDeviceModel).text, "PC");
  EXPECT_EQ(Firmware().sizeCalls, 0);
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
  };
  for (const Case &c : cases) {
    ReleaseSharedSmbiosInfo();
    ResetFirmware();
    Serve("Acme", c.model);
    const Answer model = Ask(GetDeviceModel);
    EXPECT_EQ(static_cast<std::size_t>(model.result), c.expectedLength);
    EXPECT_EQ(model.text, c.model.substr(0, c.expectedLength));
  }
}

TEST_F(Exports, NullBufferWritesNothing) {
  Serve("Acme", "Model");
  EXPECT_EQ(GetDeviceVendor(nullptr), 0);
  EXPECT_EQ(GetDeviceModel(nullptr), 0);
}

TEST_F(Exports, RacingFirstCallsCreateOneRecord) {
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
  EXPECT_EQ(Firmware().sizeCalls, 1);
  EXPECT_EQ(AcquireSharedSmbiosInfo(), AcquireSharedSmbiosInfo());
}

}  // namespace
}  // namespace varnet::testing

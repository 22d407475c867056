#include "api/wide_to_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace varnet {
namespace {

std::string Encode(const std::u16string &units, std::size_t capacity = 64) {
  std::string out(capacity, '\x7F');
  out.resize(WideToUtf8(units.data(), units.size(), out.data(), capacity));
  return out;
}

TEST(WideToUtf8, EncodesEachUnitOnItsOwn) {
  EXPECT_EQ(Encode(u"PC"), "PC");
  EXPECT_EQ(Encode(u"\u00E9"), "\xC3\xA9");
  EXPECT_EQ(Encode(u"\u07FF\u0800"), "\xDF\xBF\xE0\xA0\x80");
  EXPECT_EQ(Encode(u"\u4E2D"), "\xE4\xB8\xAD");
  EXPECT_EQ(Encode(u"\xD83D\xDE00"), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(Encode(u"\xFFFF"), "\xEF\xBF\xBF");
}

TEST(WideToUtf8, StopsBeforeASequenceThatDoesNotFit) {
  EXPECT_EQ(Encode(u"ab\u4E2D", 4), "ab");
  EXPECT_EQ(Encode(u"ab\u4E2D", 5), "ab\xE4\xB8\xAD");
  EXPECT_EQ(Encode(u"a\u00E9", 2), "a");
  EXPECT_EQ(Encode(u"abc", 0), "");
}

}  // namespace
}  // namespace varnet

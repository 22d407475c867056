/*
 * Checks the UTF-16 to UTF-8 encoder against literal bytes, then uses its output, cut at many
 * capacities, as the measure for the separate length function.
 */
#include "api/wide_to_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace varnet {
namespace {

// The result is cut to the returned count, so one comparison checks both count and bytes.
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
  // Surrogates are not joined: each half gives three bytes, six in all, not the four of standard
  // UTF-8.
  EXPECT_EQ(Encode(u"\xD83D\xDE00"), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(Encode(u"\xFFFF"), "\xEF\xBF\xBF");
}

TEST(WideToUtf8, StopsBeforeASequenceThatDoesNotFit) {
  // After "ab" two bytes remain, but U+4E2D needs three, so none of it is written.
  EXPECT_EQ(Encode(u"ab\u4E2D", 4), "ab");
  EXPECT_EQ(Encode(u"ab\u4E2D", 5), "ab\xE4\xB8\xAD");
  EXPECT_EQ(Encode(u"a\u00E9", 2), "a");
  EXPECT_EQ(Encode(u"abc", 0), "");
}

TEST(WideToUtf8, LengthIsWhatEncodingWrites) {
  // Every sequence length, pairs whole and broken, at every capacity that
  // cuts them.
  const std::u16string texts[] = {
      u"PC",
      u"a\u00E9\u4E2Db",
      u"\xD83D\xDE00x\xD83D\xDE00",
      u"\xD83Dx\xDE00\xD83D",
      u"\u07FF\u0800\xFFFF\u0041",
      std::u16string(40, u'\u00E9'),
  };
  for (const std::u16string &text : texts) {
    // A unit takes at most three bytes, so the last capacities cut nothing.
    for (std::size_t capacity = 0; capacity <= 3 * text.size() + 1; ++capacity) {
      EXPECT_EQ(Utf8Length(text.data(), text.size(), capacity), Encode(text, capacity).size())
          << "capacity " << capacity << ", " << text.size() << " units";
    }
  }
}

}  // namespace
}  // namespace varnet

// The Linux stand-in for the ANSI code page: UTF-8, with U+FFFD for each
// maximal ill-formed subpart.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/case_name.h"
#include "tests/record_text.h"

namespace varnet::testing {
namespace {

struct Utf8Case {
  const char *name;
  // Built from a C string, so a case cannot hold a zero byte.
  std::string bytes;
  std::u16string expected;
};

class NarrowText : public ::testing::TestWithParam<Utf8Case> {};

// The field starts with text, so the conversion must replace it: the Empty case passes only if
// "previous" is gone.
TEST_P(NarrowText, DecodesLikeTheUnicodeStandardsReplacementPractice) {
  WideText field;
  ASSERT_TRUE(field.Assign(u"previous", 8));
  ConvertNarrowText(GetParam().bytes.data(), GetParam().bytes.size(), field);
  EXPECT_EQ(U16(field), GetParam().expected);
}

// E4 B8 could begin a three-byte character, so the two become one U+FFFD and the A after them
// survives; in E0 80 AF, 80 may not follow E0, so each byte gives its own. F0 9F 98 80 is U+1F600,
// hence the pair D83D DE00. The long case puts C3 right after sixteen ASCII bytes and FF eighth in
// the next run, where ASCII taken in blocks could run too far. Literals are split where a hex
// escape would swallow the next letter, such as A or e.
INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowText,
    ::testing::Values(Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "Acme 1", u"Acme 1"},
                      Utf8Case{"TwoAndThreeBytes", "\xC3\xA9\xE4\xB8\xAD", u"\u00E9\u4E2D"},
                      Utf8Case{"FourBytesBecomeAPair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                      Utf8Case{"Latin1ByteAlone", "caf\xE9", u"caf\uFFFD"},
                      Utf8Case{"LoneContinuations", "\x80\xBF", u"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"AboveTheRange", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"TruncatedIsOneSubpart",
                               "\xE4\xB8"
                               "A",
                               u"\uFFFDA"},
                      Utf8Case{"TruncatedAtTheEnd", "A\xF0\x9F\x98", u"A\uFFFD"},
                      Utf8Case{"LongAsciiRunsAroundOthers",
                               "Sixteen ASCII by\xC3\xA9"
                               "eight b\xFF"
                               "tes of ASCII and a tail",
                               u"Sixteen ASCII by\u00E9"
                               "eight b\uFFFD"
                               "tes of ASCII and a tail"},
                      Utf8Case{"InvalidLeads", "\xF5\xFF\xC1", u"\uFFFD\uFFFD\uFFFD"}),
    CaseName());

}  // namespace
}  // namespace varnet::testing

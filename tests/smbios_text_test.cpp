/*
 * Checks the lookup of a numbered string in an SMBIOS string set, and the text made from a
 * release's major and minor bytes.
 */
#include "smbios/smbios_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"

namespace varnet::testing {

namespace {

struct LookupCase {
  const char *name;
  std::string set;  // bytes of the string set as it lies in the table
  std::uint8_t number;
  std::string expected;
};

class GetSmbiosStringTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(GetSmbiosStringTest, FindsOnlyStringsOfTheSet) {
  const LookupCase &c = GetParam();
  EXPECT_EQ(std::string(GetSmbiosString(c.set.data(), c.set.size(), c.number)), c.expected);
}

using namespace std::string_literals;
// Strings count from 1, and an empty result stands for no such string. The s suffix keeps the zero
// bytes that a plain literal would end at. In the next-structure case, number 2 meets the empty
// string that closes the set, so the lookup must stop there and not reach "next". A last string
// without its zero is returned as far as the set's size allows: "tw".
INSTANTIATE_TEST_SUITE_P(
    Cases, GetSmbiosStringTest,
    ::testing::Values(LookupCase{"NumberZero", "one\0two\0\0"s, 0, ""},
                      LookupCase{"First", "one\0two\0three\0\0"s, 1, "one"},
                      LookupCase{"Second", "one\0two\0three\0\0"s, 2, "two"},
                      LookupCase{"Last", "one\0two\0three\0\0"s, 3, "three"},
                      LookupCase{"PastTheCount", "one\0two\0three\0\0"s, 4, ""},
                      LookupCase{"NeverIntoTheNextStructure", "one\0\0\x01\x04\0\0next\0\0"s, 2,
                                 ""},
                      LookupCase{"NoStrings", "\0\0"s, 1, ""},
                      LookupCase{"CutByTheEnd", "one\0tw"s, 2, "tw"},
                      LookupCase{"PastTheEnd", "one\0"s, 2, ""}, LookupCase{"EmptySet", ""s, 1, ""},
                      LookupCase{"NumberAbove127", std::string(200, 'x'), 255, ""}),
    CaseName());

// Padding touches the minor number alone and only fills it to two digits: 7 becomes 07, while 14
// and 100 stay whole.
TEST(FormatRelease, WritesDecimalsWithOptionalPadding) {
  struct Case {
    std::uint8_t major, minor;
    bool pad;
    const char *expected;
  } cases[] = {{2, 7, true, "2.07"}, {5, 14, true, "5.14"}, {255, 255, false, "255.255"},
               {0, 0, false, "0.0"}, {0, 0, true, "0.00"},  {10, 100, true, "10.100"}};
  for (const Case &c : cases) {
    // Just fits the longest text, "255.255": seven characters and the terminator.
    char out[8];
    const std::size_t length = FormatRelease(c.major, c.minor, c.pad, out);
    EXPECT_STREQ(out, c.expected);
    EXPECT_EQ(length, std::string(c.expected).size());
  }
}

}  // namespace
}  // namespace varnet::testing

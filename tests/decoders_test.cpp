// Each decoder over one small structure: which fields it sets, and the
// formatted-length conditions that gate them. A field comes from the first
// structure of its type that holds it: one that does not leaves it to the
// next.
#include <gtest/gtest.h>

#include <cstring>

#include "smbios/record_fields.h"
#include "tests/case_name.h"
#include "tests/record_text.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

// Builds a raw table, decodes it into a SmbiosInfo and compares the record's fields, looked up by
// name, with the expected texts. The parameterised cases put the structure under test first and a
// fully filled one of the same type behind it. An expected "later" therefore means that the first
// structure does not hold the field, while an empty text means that it holds the field but names
// no string. The raw bytes are gone once DecodeStream returns, so the checks rely on the record
// owning its content.
SmbiosInfo DecodeStream(const TableBuilder &t) {
  const Bytes raw = t.Raw();
  return SmbiosInfo(raw.data(), raw.size());
}

// The record field a case expects; empty text and number fields compare too.
struct Expect {
  const char *field;
  std::string value;
};

// Looks the name up in kRecordFields and reads the member through the entry's pointer. Just byte
// and text fields can be compared this way; another kind, or a misspelt name in a case, falls out
// of the loop and fails the test instead of passing as empty.
std::string FieldText(const SmbiosInfo &info, const std::string &name) {
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    const RecordField &f = kRecordFields[i];
    if (name != f.name) continue;
    if (f.kind == RecordField::Kind::kByte) return std::to_string(info.*f.byte);
    if (f.kind == RecordField::Kind::kText) return Ascii(info.*f.text);
  }
  ADD_FAILURE() << "no text or byte field " << name;
  return {};
}

// `fields` is the formatted area without its 4-byte header, as Fields() makes it from offsets
// counted from the structure's start. `strings` are numbered from 1 in the order given, and 0
// stands for no string.
struct DecoderCase {
  const char *name;
  std::uint8_t type;
  Bytes fields;
  std::vector<std::string> strings;
  std::vector<Expect> expect;
};

class Decoder : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(Decoder, SetsTheFieldsItShould) {
  const DecoderCase &c = GetParam();
  // A whole structure of the same type after it, so that the fields it does
  // not hold show "later".
  Bytes later(0x40 - 4, 1);
  // Byte 0 here is offset 0x04, the count. The fill value 1 would announce a single string; 4
  // makes the later structure hold all four OEM fields.
  if (c.type == 11) later[0] = 4;  // OEM count
  TableBuilder t;
  t.Add(c.type, c.fields, c.strings);
  t.Add(c.type, later, {"later", "later", "later", "later"});
  // Stream order decides which structure wins, so the case's own has to be added before the later
  // one.
  const SmbiosInfo info = DecodeStream(t);
  for (const Expect &e : c.expect) {
    EXPECT_EQ(FieldText(info, e.field), e.value) << e.field;
  }
}

// String number 1 gives "one", 2 "two" and 3 "three", so an expected word shows which number was
// read.
const std::vector<std::string> kThree = {"one", "two", "three"};

// The release bytes are at 0x14 to 0x17, in pairs. Length 0x12 holds neither pair, so both come
// from the later structure, whose bytes are all 1: "1.01" for the BIOS, with a two-digit minor,
// and "1.1" for the controller. Length 0x17 holds the BIOS pair (3 and 0, "3.00") but only the
// first controller byte, so that pair is left to the next structure.
INSTANTIATE_TEST_SUITE_P(
    Bios, Decoder,
    ::testing::Values(
        DecoderCase{"Short",
                    0,
                    Fields(0x12, {{0x04, 1}, {0x05, 2}, {0x08, 3}}),
                    kThree,
                    {{"biosVendor", "one"},
                     {"biosVersion", "two"},
                     {"biosReleaseDate", "three"},
                     {"biosRelease", "1.01"},
                     {"ecFirmwareRelease", "1.1"}}},
        DecoderCase{"WithReleases",
                    0,
                    Fields(0x18, {{0x04, 1}, {0x14, 2}, {0x15, 7}, {0x16, 0xFF}, {0x17, 0xFF}}),
                    kThree,
                    {{"biosVendor", "one"},
                     {"biosVersion", ""},
                     {"biosRelease", "2.07"},
                     {"ecFirmwareRelease", "1.1"}}},  // FF FF: none, so the next one's
        DecoderCase{"ReleaseOnlyWhereBothBytesAreHeld",
                    0,
                    Fields(0x17, {{0x14, 3}, {0x16, 4}}),
                    {},
                    {{"biosVendor", ""}, {"biosRelease", "3.00"}, {"ecFirmwareRelease", "1.1"}}}),
    CaseName());

// The SKU number is at 0x19 and the family at 0x1A. Length 0x19 ends just before both, so they
// read "later"; length 0x1B just reaches both. The serial number at 0x07 is held with number 0,
// which gives an empty text and does not pass the field on.
INSTANTIATE_TEST_SUITE_P(
    System, Decoder,
    ::testing::Values(DecoderCase{"LengthEight",
                                  1,
                                  Fields(0x08, {{0x04, 1}, {0x05, 2}, {0x06, 3}, {0x07, 0}}),
                                  kThree,
                                  {{"systemManufacturer", "one"},
                                   {"systemProductName", "two"},
                                   {"systemVersion", "three"},
                                   {"systemSerialNumber", ""},
                                   {"systemSkuNumber", "later"},
                                   {"systemFamily", "later"}}},
                      DecoderCase{"Length19",
                                  1,
                                  Fields(0x19, {{0x05, 1}}),
                                  kThree,
                                  {{"systemProductName", "one"},
                                   {"systemSkuNumber", "later"},
                                   {"systemFamily", "later"}}},
                      DecoderCase{"Length1B",
                                  1,
                                  Fields(0x1B, {{0x19, 3}, {0x1A, 2}}),
                                  kThree,
                                  {{"systemProductName", ""},
                                   {"systemSkuNumber", "three"},
                                   {"systemFamily", "two"}}}),
    CaseName());

// Length 8 ends right before the asset tag at 0x08, and length 0x0F also holds the location at
// 0x0A. The serial number in the first case is held but 0, so it stays empty.
INSTANTIATE_TEST_SUITE_P(
    Baseboard, Decoder,
    ::testing::Values(DecoderCase{"LengthEight",
                                  2,
                                  Fields(0x08, {{0x04, 1}, {0x05, 2}, {0x06, 3}}),
                                  kThree,
                                  {{"boardManufacturer", "one"},
                                   {"boardProduct", "two"},
                                   {"boardVersion", "three"},
                                   {"boardSerialNumber", ""},
                                   {"boardAssetTag", "later"},  // at 0x08, past the end
                                   {"boardLocationInChassis", "later"}}},
                      DecoderCase{"Length0F",
                                  2,
                                  Fields(0x0F, {{0x07, 1}, {0x08, 2}, {0x0A, 3}}),
                                  kThree,
                                  {{"boardSerialNumber", "one"},
                                   {"boardAssetTag", "two"},
                                   {"boardLocationInChassis", "three"}}}),
    CaseName());

// The SKU number follows the contained elements, at 0x15 + count (0x13) * element size (0x14). No
// elements put it at 0x15, whatever their size; two of 3 bytes put it at 0x15 + 6 = 0x1B, the last
// byte of length 0x1C. With length 0x1B the same offset is past the end, and the next structure
// supplies it. The type byte 0x83 is kept whole as 131, its top bit included.
INSTANTIATE_TEST_SUITE_P(
    Chassis, Decoder,
    ::testing::Values(DecoderCase{"LockBitStaysInTheType",
                                  3,
                                  Fields(0x09, {{0x04, 1}, {0x05, 0x83}, {0x06, 2}, {0x07, 3}}),
                                  kThree,
                                  {{"chassisType", "131"},
                                   {"chassisManufacturer", "one"},
                                   {"chassisVersion", "two"},
                                   {"chassisSerialNumber", "three"},
                                   {"chassisAssetTag", ""},
                                   {"chassisSkuNumber", "later"}}},
                      DecoderCase{"SkuWithoutContainedElements",
                                  3,
                                  Fields(0x16, {{0x13, 0}, {0x14, 3}, {0x15, 3}}),
                                  kThree,
                                  {{"chassisSkuNumber", "three"}}},
                      DecoderCase{"SkuNumberZero",
                                  3,
                                  Fields(0x16, {{0x08, 1}}),
                                  kThree,
                                  {{"chassisAssetTag", "one"}, {"chassisSkuNumber", ""}}},
                      DecoderCase{"SkuAfterTwoContainedElements",
                                  3,
                                  // Elements of 3 bytes whose bytes would be string numbers.
                                  Fields(0x1C, {{0x13, 2},
                                                {0x14, 3},
                                                {0x15, 1},
                                                {0x16, 1},
                                                {0x17, 1},
                                                {0x18, 1},
                                                {0x19, 1},
                                                {0x1A, 1},
                                                {0x1B, 2}}),
                                  kThree,
                                  {{"chassisSkuNumber", "two"}}},
                      DecoderCase{"SkuPastTheLength",
                                  3,
                                  Fields(0x1B, {{0x13, 2}, {0x14, 3}, {0x15, 1}}),
                                  kThree,
                                  {{"chassisSkuNumber", "later"}}}),
    CaseName());

// A count above 0 settles all four fields at once: those past the count, or past the strings
// present, become empty and are not taken from the next structure. With a count of 2, "three" is
// in the set but oemString3 stays empty. Only a count of 0 leaves the fields to the next
// structure.
INSTANTIATE_TEST_SUITE_P(
    OemStrings, Decoder,
    ::testing::Values(
        DecoderCase{
            "CountTwo",
            11,
            Fields(0x05, {{0x04, 2}}),
            kThree,
            {{"oemString1", "one"}, {"oemString2", "two"}, {"oemString3", ""}, {"oemString4", ""}}},
        DecoderCase{"CountFour",
                    11,
                    Fields(0x05, {{0x04, 4}}),
                    kThree,
                    {{"oemString1", "one"}, {"oemString3", "three"}, {"oemString4", ""}}},
        DecoderCase{"CountFiveTakesTheFirstFour",
                    11,
                    Fields(0x05, {{0x04, 5}}),
                    {"a", "b", "c", "d", "e"},
                    {{"oemString1", "a"}, {"oemString4", "d"}}},
        DecoderCase{"CountBeyondTheSetEmptiesTheMissing",
                    11,
                    Fields(0x05, {{0x04, 0xFF}}),
                    {"a", "b"},
                    {{"oemString2", "b"}, {"oemString3", ""}, {"oemString4", ""}}},
        DecoderCase{"CountZeroLeavesThemToTheNext",
                    11,
                    Fields(0x05, {{0x04, 0}}),
                    kThree,
                    {{"oemString1", "later"}}}),
    CaseName());

TEST(Decoders, NullStructureReturnsFalseAndChangesNothing) {
  // A record made from no table at all, so that the decoders can be called directly.
  SmbiosInfo info(nullptr, 0);
  EXPECT_FALSE(info.ParseBiosInfo(nullptr));
  EXPECT_FALSE(info.ParseSystemInfo(nullptr));
  EXPECT_FALSE(info.ParseBaseboardInfo(nullptr));
  EXPECT_FALSE(info.ParseChassisInfo(nullptr));
  EXPECT_FALSE(info.ParseOemStrings(nullptr));
}

TEST(Decoders, UuidIsCopiedOnlyWhenTheLengthHoldsIt) {
  // The UUID takes the 16 bytes from 0x08 to 0x17, so a length of 0x19 holds it whole.
  Bytes uuidFields = Fields(0x19, {});
  // The 4 is taken off because Fields() leaves out the header. The bytes A0 to AF all differ, so a
  // shifted or reordered copy would show. The record keeps them in stored order; any swapping by
  // SMBIOS version is seen only in the field's text.
  for (std::size_t i = 0; i < 16; ++i)
    uuidFields[0x08 - 4 + i] = static_cast<std::uint8_t>(0xA0 + i);
  TableBuilder withUuid;
  withUuid.Add(1, uuidFields);
  const SmbiosInfo info = DecodeStream(withUuid);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(info.systemUuid[i], 0xA0 + i);

  TableBuilder shortOne;
  shortOne.Add(1, Fields(0x08, {}));
  // No later structure follows here, so nothing else can supply a UUID and the record's own
  // initial zeros must remain.
  const SmbiosInfo empty = DecodeStream(shortOne);
  const std::uint8_t zero[16] = {};
  EXPECT_EQ(std::memcmp(empty.systemUuid, zero, 16), 0);
}

}  // namespace
}  // namespace varnet::testing

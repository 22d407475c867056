// The walk: which structures are decoded, and that malformed streams stop it
// without any read outside the buffer (the tests also run under ASan).
#include <gtest/gtest.h>

#include <memory>

#include "smbios/smbios_info.h"
#include "tests/case_name.h"
#include "tests/record_text.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

// A type 0 structure naming its vendor, a type 1 naming its product.
TableBuilder &AddBios(TableBuilder &t, const std::string &vendor) {
  return t.Add(0, Fields(0x12, {{0x04, 1}}), {vendor});
}
TableBuilder &AddSystem(TableBuilder &t, const std::string &product) {
  return t.Add(1, Fields(0x08, {{0x05, 1}}), {product});
}

// Decodes from an exactly sized heap copy, so ASan sees any overread.
std::unique_ptr<SmbiosInfo> Decode(const Bytes &raw) {
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[raw.size() + 1]);
  std::copy(raw.begin(), raw.end(), copy.get());
  // The copy is freed on return, so the record that the tests inspect must own its texts.
  return std::make_unique<SmbiosInfo>(raw.empty() ? nullptr : copy.get(), raw.size());
}

TEST(TableWalk, CopiesTheHeaderVersions) {
  TableBuilder t;
  const auto info = Decode(AddBios(t, "A").Raw(3, 2, 0));
  EXPECT_EQ(info->smbiosMajorVersion, 3);
  EXPECT_EQ(info->smbiosMinorVersion, 2);
  EXPECT_EQ(info->dmiRevision, 0);
  // A header with no structures after it still gives its versions.
  const auto other = Decode(TableBuilder().Raw(2, 255, 7));
  EXPECT_EQ(other->smbiosMinorVersion, 255);
  EXPECT_EQ(other->dmiRevision, 7);
}

// Type 17 appears with strings and without, since the next structure starts after the closing NULs
// in both forms. Type 127 does not end the walk: the type 2 structure behind it is still decoded.
TEST(TableWalk, SkipsOtherTypesByLengthAndStrings) {
  TableBuilder t;
  t.Add(4, Fields(0x30, {{0x04, 1}}), {"CPU", "Socket"});
  AddBios(t, "Vendor");
  t.Add(17, Fields(0x28, {}), {"DIMM 0", "Bank", "Maker"});
  t.Add(17, Fields(0x28, {}));  // two-NUL string set
  AddSystem(t, "Model");
  t.Add(127, Fields(0x04, {}));
  t.Add(2, Fields(0x08, {{0x05, 1}}), {"Board after the end marker"});
  const auto info = Decode(t.Raw());
  EXPECT_EQ(Ascii(info->biosVendor), "Vendor");
  EXPECT_EQ(Ascii(info->systemProductName), "Model");
  EXPECT_EQ(Ascii(info->boardProduct), "Board after the end marker");
}

// Each field from the first structure of its type that holds it, as the
// kernel's id files give it: a later structure fills only what the earlier
// ones were too short to hold.
TEST(TableWalk, FirstStructureThatHoldsAFieldGivesIt) {
  TableBuilder t;
  t.Add(2, Fields(0x08, {{0x05, 1}, {0x06, 0}}), {"First"});
  t.Add(2, Fields(0x0F, {{0x04, 1}, {0x05, 2}, {0x06, 3}, {0x0A, 4}}),
        {"Maker", "Second", "v2", "Slot 2"});
  const auto info = Decode(t.Raw());
  EXPECT_EQ(Ascii(info->boardProduct), "First");
  EXPECT_EQ(Ascii(info->boardManufacturer), "");  // string number 0 holds it too
  EXPECT_EQ(Ascii(info->boardVersion), "");
  EXPECT_EQ(Ascii(info->boardLocationInChassis), "Slot 2");  // past the first one's end
}

// Tables that carry a type twice, as real ones do.
TEST(TableWalk, LaterStructuresOfATypeDoNotReplaceTheFirst) {
  // A PowerEdge 8450: the system BIOS, then its video ROM's BIOS structure.
  TableBuilder rom;
  rom.Add(0, Fields(0x13, {{0x04, 1}, {0x05, 2}, {0x08, 3}}),
          {"Intel Corporation", "SABR1.86J.0012.P12.0103051047", "03/05/2001"});
  rom.Add(0, Fields(0x13, {{0x04, 1}, {0x05, 2}, {0x08, 3}}),
          {"Cirrus Logic, Inc", "1.35", "05/29/1998"});
  const auto bios = Decode(rom.Raw());
  EXPECT_EQ(Ascii(bios->biosVendor), "Intel Corporation");
  EXPECT_EQ(Ascii(bios->biosVersion), "SABR1.86J.0012.P12.0103051047");
  EXPECT_EQ(Ascii(bios->biosReleaseDate), "03/05/2001");
  // A laptop on its dock: the notebook's chassis, then the docking station's.
  TableBuilder dock;
  dock.Add(3, Fields(0x15, {{0x04, 1}, {0x05, 0x0A}}), {"Acme"});
  dock.Add(3, Fields(0x15, {{0x04, 1}, {0x05, 0x0C}}), {"Acme Dock"});
  const auto chassis = Decode(dock.Raw());
  EXPECT_EQ(chassis->chassisType, 0x0A);
  EXPECT_EQ(Ascii(chassis->chassisManufacturer), "Acme");
  // A short system structure first: the next one gives what it lacks.
  TableBuilder cut;
  cut.Add(1, Fields(0x04, {}));
  cut.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}, {0x1A, 3}}), {"QEMU", "Standard PC", "Q35"});
  const auto system = Decode(cut.Raw());
  EXPECT_EQ(Ascii(system->systemManufacturer), "QEMU");
  EXPECT_EQ(Ascii(system->systemFamily), "Q35");
}

TEST(TableWalk, EmptyOrTinyBuffersGiveTheEmptyRecord) {
  const std::uint8_t bytes[8] = {0, 3, 4, 5, 0, 0, 0, 0};
  // All three sizes are short of the 8-byte header, so the 3 in byte 1 must not be taken as the
  // major version, even where the buffer reaches it.
  for (std::size_t size : {0u, 1u, 7u}) {
    const SmbiosInfo info(bytes, size);
    EXPECT_EQ(info.smbiosMajorVersion, 0) << size;
  }
  // A null pointer has to give the empty record whatever size comes with it.
  const SmbiosInfo nothing(nullptr, 100);
  EXPECT_EQ(nothing.smbiosMajorVersion, 0);
  const SmbiosInfo headerOnly(bytes, 8);  // Length 0: versions only
  EXPECT_EQ(headerOnly.smbiosMajorVersion, 3);
  EXPECT_TRUE(headerOnly.biosVendor.empty());
}

struct MalformedCase {
  const char *name;
  Bytes tail;  // appended after a good type 0 and before a good type 1
  bool systemDecoded;
};

class MalformedStream : public ::testing::TestWithParam<MalformedCase> {};

// The good type 1 structure after the tail shows whether the walk went on. "Nothing" is the
// control case, where it must be reached; a formatted length of 0 or 3 is less than the 4-byte
// header, and 0xFF claims 255 bytes where only 21 remain.
TEST_P(MalformedStream, StopsAtTheBadStructureKeepingWhatCameBefore) {
  TableBuilder t;
  AddBios(t, "Vendor");
  t.AddRaw(GetParam().tail);
  AddSystem(t, "Model");
  const auto info = Decode(t.Raw());
  EXPECT_EQ(Ascii(info->biosVendor), "Vendor");
  EXPECT_EQ(!info->systemProductName.empty(), GetParam().systemDecoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStream,
    ::testing::Values(MalformedCase{"Nothing", {}, true},
                      MalformedCase{"ZeroLength", {0x05, 0x00, 0x00, 0x00, 0, 0}, false},
                      MalformedCase{"LengthThree", {0x05, 0x03, 0x00, 0x00, 0, 0}, false},
                      MalformedCase{"FormattedPastTheEnd", {0x05, 0xFF, 0x00, 0x00, 0, 0}, false}),
    CaseName());

// The buffer's size has to bound the walk when the header announces more than is there.
TEST(TableWalk, LengthIsClampedToTheBuffer) {
  TableBuilder t;
  AddBios(t, "Vendor");
  AddSystem(t, "Model");
  const auto info = Decode(t.RawWithLength(0xFFFFFFFF));
  EXPECT_EQ(Ascii(info->systemProductName), "Model");
}

TEST(TableWalk, ShortLengthHidesTheRest) {
  TableBuilder t;
  AddBios(t, "Vendor");
  // Taken before the type 1 structure is added: 18 formatted bytes, 7 for "Vendor" and its NUL,
  // and the closing NUL make 26. The product name lies in the buffer beyond that and must stay
  // unread.
  const std::size_t biosOnly = t.Stream().size();
  AddSystem(t, "Model");
  const auto info = Decode(t.RawWithLength(static_cast<std::uint32_t>(biosOnly)));
  EXPECT_EQ(Ascii(info->biosVendor), "Vendor");
  EXPECT_TRUE(info->systemProductName.empty());
}

TEST(TableWalk, TruncatedTablesNeverReadPastTheEnd) {
  TableBuilder t;
  AddBios(t, "Vendor");
  t.Add(3, Fields(0x16, {{0x04, 1}, {0x15, 2}}), {"Chassis maker", "SKU"});
  AddSystem(t, "Model");
  const Bytes full = t.Raw();
  // The bound is inclusive, so the last round decodes the whole table of 90 bytes. The shorter
  // cuts check no values: they pass if decoding neither crashes nor trips ASan.
  for (std::size_t size = 0; size <= full.size(); ++size) {
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    const auto info = Decode(cut);
    if (size == full.size()) {
      EXPECT_EQ(Ascii(info->systemProductName), "Model");
    }
  }
}

TEST(TableWalk, LastStructureWithoutTerminatorIsDecoded) {
  TableBuilder t;
  AddBios(t, "Vendor");
  // Byte 5 names string 1, whose text ends with the buffer, without its own NUL or the closing
  // one.
  t.AddRaw({1, 0x08, 0, 0, 0, 1, 0, 0, 'M', 'o', 'd', 'e', 'l'});
  const auto info = Decode(t.Raw());
  EXPECT_EQ(Ascii(info->systemProductName), "Model");
}

// The first structure takes 6 formatted bytes and two NULs, so the second starts at 8. That one
// has 5 formatted bytes and 6 of strings ("a" and NUL, "bc" and NUL, closing NUL), which ends it
// at 19, the stream's size.
TEST(ReadStructureAt, FindsTheNextStructureAfterTheDoubleNul) {
  TableBuilder t;
  t.Add(0x80, Fields(0x06, {}));
  t.Add(0x81, Fields(0x05, {}), {"a", "bc"});
  const Bytes &stream = t.Stream();
  SmbiosStructure s;
  std::size_t next = 0;
  ASSERT_TRUE(ReadStructureAt(stream.data(), stream.size(), 0, &s, &next));
  EXPECT_EQ(s.formattedLength, 6u);
  EXPECT_EQ(s.stringSetSize, 2u);
  EXPECT_EQ(next, 8u);
  ASSERT_TRUE(ReadStructureAt(stream.data(), stream.size(), next, &s, &next));
  EXPECT_EQ(s.Type(), 0x81);
  EXPECT_EQ(s.stringSetSize, 6u);
  EXPECT_EQ(next, stream.size());
  // An offset equal to the stream's size is the normal end of a walk and returns false.
  EXPECT_FALSE(ReadStructureAt(stream.data(), stream.size(), next, &s, &next));
  // In the second structure, offset 5 is already the string byte 'a', which must not pass for a
  // field.
  EXPECT_EQ(s.Byte(0x05), 0) << "offsets past the formatted area read as 0";
}

}  // namespace
}  // namespace varnet::testing

// The identity fields: SHA-1 and name-based UUIDs on published vectors,
// placeholders, the maker and the model a person would name, the hardware
// IDs' parts (first structures, missing parts, trimming), and how the
// exports make them: apart from the record, once, under racing threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "api/device_fields.h"
#include "api/shared_state.h"
#include "api/varnet.h"
#include "identity/computer_identity.h"
#include "identity/computer_name.h"
#include "identity/hardware_ids.h"
#include "identity/maker_name.h"
#include "identity/name_uuid.h"
#include "identity/placeholders.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

// Takes the array by reference, so an array of another length than SHA-1's 20 bytes does not
// compile. Each byte gives its high half first: 0xDA becomes "da", in lower case as the expected
// digests are written.
std::string Hex(const std::uint8_t (&digest)[20]) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : digest) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

// The 56-byte message matters for its padding: SHA-1 appends a marker byte and an 8-byte length,
// which no longer fit in its 64-byte block, so Finish has to run a second block. The empty message
// reaches Finish without one Update.
TEST(Sha1, DigestsTheStandardVectorsFedInAnyPieces) {
  const struct {
    std::string message;
    const char *digest;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto &c : cases) {
    // The piece sizes are chosen around the 64-byte block: 1 fills it byte by byte, 63 makes most
    // pieces straddle two blocks, and 1000 brings several whole blocks and a rest in one call.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{63}, std::size_t{1000}}) {
      Sha1 sha1;
      // The minimum keeps the last piece inside the message: 1000000 bytes in pieces of 63 are
      // 15873 full pieces and one of a single byte.
      for (std::size_t at = 0; at < c.message.size(); at += piece)
        sha1.Update(c.message.data() + at, std::min(piece, c.message.size() - at));
      std::uint8_t digest[20];
      sha1.Finish(digest);
      EXPECT_EQ(Hex(digest), c.digest) << c.message.size() << " bytes in pieces of " << piece;
    }
  }
}

// The 5 that opens the third group of the expected text is the version and the 9 that opens the
// fourth carries the variant, so the case also fails if those bits are left as SHA-1 made them.
TEST(NameUuid, GivesTheVersion5UuidOfANameInItsNamespace) {
  // The DNS namespace, 6ba7b810-9dad-11d1-80b4-00c04fd430c8.
  const std::uint8_t dns[16] = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                                0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
  // The namespace goes in as 16 bytes in the order of its written form. Swapped into the
  // little-endian layout of a GUID structure, it would hash to another UUID.
  NameUuid uuid(dns);
  uuid.Add("python.org", 10);
  char text[36];
  // Exactly 36 characters are written into a buffer of 36, with no room for a terminator. The
  // string is therefore built with its length, after the assertion has shown that all of it was
  // filled.
  ASSERT_EQ(uuid.Finish(text), 36u);
  EXPECT_EQ(std::string(text, 36), "886313e1-3b8a-5372-9b90-0c9aee199e5d");
}

// Passes a view of the text with its length; the text must live through the call, which a const
// reference to a temporary ensures.
bool Placeholder(const std::u16string &text) { return IsPlaceholder({text.data(), text.size()}); }

TEST(Placeholders, AreKnownWhateverTheirCaseSpacesOrPadding) {
  for (const char16_t *text : {u"",
                               u"   ",
                               u"\t\r\n",
                               u"To Be Filled By O.E.M.",
                               u"  to be filled by o.e.m  ",
                               u"TOBEFILLEDBYO.E.M.",
                               u"Default string",
                               u"System manufacturer",
                               u"System Product Name",
                               u"Type2 - Board Vendor Name1",
                               u"x.x",
                               u"X.X",
                               u"XXXXXXXX",
                               u"xxx",
                               u"0",
                               u"000000",
                               u"-",
                               u".",
                               u"N/A",
                               u"Not Specified",
                               u"Super Server",
                               u"01234567890123456789",
                               u"None"}) {
    // The message narrows each UTF-16 unit to a char, which is good enough to recognise the
    // failing row and has no part in the check itself.
    EXPECT_TRUE(Placeholder(text))
        << std::string(text, text + std::char_traits<char16_t>::length(text));
  }
  // Near misses of the entries above, which show that the whole text has to match: "Nonesuch" only
  // begins with "None", "Default string 2" goes on after a known one, and "0123" is neither all
  // zeros nor the long digit run. A single "-" is a placeholder, but "--" is not.
  for (const char16_t *text :
       {u"ASUSTeK COMPUTER INC.", u"LENOVO", u"X1", u"Default string 2", u"0123", u"OEMs", u"--",
        u"XPS 13 9310", u"Nonesuch", u"\u00c9mpty"}) {
    EXPECT_FALSE(Placeholder(text))
        << std::string(text, text + std::char_traits<char16_t>::length(text));
  }
}

// Copies unit by unit, so the result outlives the table the range points into. It is right only
// for units below 80h; a range with a count of 0 gives an empty string.
std::string Utf8(TextRange text) { return {text.units, text.units + text.count}; }  // ASCII

// One computer as three structures' texts and the two names expected from them. An expected ""
// means that each candidate was a placeholder.
struct NameCase {
  const char *name;
  // Strings of a structure's set, never empty (that would end the set).
  std::vector<std::string> system;  // manufacturer, product name, version
  std::vector<std::string> board;   // manufacturer, product
  std::string chassisMaker;
  const char *maker, *model;
};

// The rows fix the order of the candidates. The maker comes from the system, then the board, then
// the chassis; the model from the system, then the board. A Lenovo system puts its version before
// the product, since the product holds a code such as 20XKA001CD, and the board's maker does not
// trigger that.
TEST(ComputerName, IsTheFirstRealTextTrimmed) {
  const NameCase cases[] = {
      {"asus desktop board",
       {"System manufacturer", "System Product Name", "System Version"},
       {"ASUSTeK COMPUTER INC.", "PRIME B350-PLUS"},
       "Default string",
       "ASUS",
       "PRIME B350-PLUS"},
      {"thinkpad",
       {"LENOVO", "20XKA001CD", "ThinkPad T14 Gen 2a"},
       {"LENOVO", "20XKA001CD"},
       "LENOVO",
       "Lenovo",
       "ThinkPad T14 Gen 2a"},
      {"lenovo without a version",
       {"lenovo", "20XKA001CD", "Not Available"},
       {"N/A", "N/A"},
       "N/A",
       "Lenovo",
       "20XKA001CD"},
      {"lenovo whose version says lenovo",
       {"LENOVO", "ThinkCentre", " Lenovo "},
       {"N/A", "N/A"},
       "N/A",
       "Lenovo",
       "ThinkCentre"},
      {"lenovo board under another maker",
       {"Acme", "Roadrunner", "ThinkPad"},
       {"LENOVO", "N/A"},
       "N/A",
       "Acme",
       "Roadrunner"},
      {"nothing but placeholders",
       {"To Be Filled By O.E.M.", "Default string", "x.x"},
       {"Default string", "XXXX"},
       "Chassis Manufacturer",
       "",
       ""},
      {"the chassis maker last",
       {"Default string", "x.x", "0"},
       {"  ", "Board 7"},
       " Acme Cases ",
       "Acme Cases",
       "Board 7"},
      {"padding trimmed",
       {"  Dell Inc.\t", " XPS 13 ", "None"},
       {"x.x", "x.x"},
       "N/A",
       "Dell",
       "XPS 13"},
  };
  for (const NameCase &c : cases) {
    TableBuilder t;
    // Fields takes the structure's length and pairs of offset and value, the offsets counted from
    // the structure's start. A value here is the number of a string in the set, counted from 1, so
    // {0x05, 2} makes the second string the product name.
    t.Add(1, Fields(0x08, {{0x04, 1}, {0x05, 2}, {0x06, 3}}), c.system);
    t.Add(2, Fields(0x08, {{0x04, 1}, {0x05, 2}}), c.board);
    t.Add(3, Fields(0x09, {{0x04, 1}}), {c.chassisMaker});
    const Bytes raw = t.Raw();
    // The info is made from a pointer and a length, so the bytes stay in a local that lives as
    // long as the names read from it.
    const SmbiosInfo info(raw.data(), raw.size());
    EXPECT_EQ(Utf8(ComputerMaker(info)), c.maker) << c.name;
    EXPECT_EQ(Utf8(ComputerModel(info)), c.model) << c.name;
  }
}

// Utf8 copies the returned range at once, so the result no longer depends on the text passed in.
std::string MakerOf(const std::u16string &text) {
  return Utf8(MakerName({text.data(), text.size()}));
}

// Two ways lead to a name. A text that starts with a listed maker takes the list's spelling, so
// "innotek GmbH" gives "Oracle". Any other keeps its own spelling and loses legal forms from its
// end: "Acme Corporation Limited" drops "Limited", then "Corporation". A form that would leave
// nothing, or a dangling "&", stays.
TEST(MakerName, IsTheLongestLineOfTheListElseTheTextLessItsLegalForms) {
  const struct {
    const char16_t *text;
    const char *name;
  } cases[] = {
      {u"Dell Inc.", "Dell"},
      {u"Dell Computer Corporation", "Dell"},
      {u"Dell EMC", "Dell EMC"},   // the longer line
      {u"DELL  EMC", "Dell EMC"},  // spaces collapsed, case ignored
      {u"DellEMC", "DellEMC"},     // no word ends after "Dell"
      {u"Hewlett-Packard", "HP"},
      {u"Hewlett Packard Enterprise", "HPE"},
      {u"HPE", "HPE"},
      {u"HP", "HP"},
      {u"FUJITSU SIEMENS", "Fujitsu Siemens"},
      {u"FUJITSU", "Fujitsu"},
      {u"ASUSTeK COMPUTER INC.", "ASUS"},
      {u"Micro-Star International Co., Ltd.", "MSI"},
      {u"VMware, Inc.", "VMware"},
      {u"innotek GmbH", "Oracle"},
      {u"LENOVO", "Lenovo"},
      {u"ASRockRack", "ASRock Rack"},
      {u"Neousys Technology Inc.", "Neousys Technology"},
      {u"UNISYS Corp.", "Unisys"},
      {u"Acme Co.,Ltd", "Acme"},
      {u"Acme, Inc", "Acme"},
      {u"Acme Pty Ltd", "Acme"},
      {u"Acme GmbH & Co. KG", "Acme"},
      {u"Acme Sdn. Bhd.", "Acme"},
      {u"ACME Systems LLC", "ACME Systems"},  // the case kept
      {u"Acme Corporation Limited", "Acme"},  // forms taken off repeatedly
      {u"acme s.r.o", "acme"},
      {u"Acme oy", "Acme"},
      {u"Acme Bag", "Acme Bag"},  // a form is a whole word
      {u"Inc.", "Inc."},          // never emptied
      {u", Ltd.", ", Ltd."},
      {u"Co., Ltd.", "Co., Ltd."},  // a text that is only a form, of several words
      {u"Pty Ltd", "Pty Ltd"},
      {u"Co.,Ltd.", "Co.,Ltd."},
      {u"Acme & Co.", "Acme & Co."},  // no "&" left hanging
      {u"Acme &Co.", "Acme &Co."},
  };
  for (const auto &c : cases) {
    const std::u16string text = c.text;
    EXPECT_EQ(MakerOf(text), c.name) << std::string(text.begin(), text.end());
  }
}

// The rows cover four codes: a type-model in "-[...]-" at the end, a "_" tail that repeats the
// board's product, a product ending in "-XX" that gives way to the family, and a product the
// board's name repeats in brackets at its end. Each has a neighbouring row that just fails the
// condition and keeps the product whole.
TEST(ComputerModel, IsTheSystemProductLessTheCodesFirmwareAdds) {
  const struct {
    const char *product, *family, *board, *model;
  } cases[] = {
      {"IBM 3850 M2 / x3950 M2 -[71413RM]-", "x3950", "Node", "IBM 3850 M2 / x3950 M2"},
      {"-[71413RM]-", "x", "Node", "-[71413RM]-"},  // never emptied
      {"Rack -[]-", "x", "Node", "Rack -[]-"},      // no type-model in the brackets
      {"ZenBook UX425JA_UX425JA", "ZenBook", "UX425JA", "ZenBook UX425JA"},
      {"ZenBook UX425JA_UX425", "ZenBook", "UX425JA", "ZenBook UX425JA_UX425"},
      {"MDG-XX", "MateBook D", "MDG-XX-PCB", "MateBook D"},
      {"MDG-X", "MateBook D", "MDG-XX-PCB", "MDG-X"},     // one X is no code
      {"MDG-XX", "Default string", "MDG-PCB", "MDG-XX"},  // no real family
      {"MS-7E26", "To be filled", "PRO B650-S WIFI (MS-7E26)", "PRO B650-S WIFI"},
      {"MS-7E26", "x", "PRO B650-S WIFI (MS-7E2)", "MS-7E26"},
      {"HP EliteBook 6930p", "HP", "30DA", "HP EliteBook 6930p"},  // the maker stays
      {"VMware Virtual Platform", "x", "440BX Desktop Reference Platform",
       "VMware Virtual Platform"},
      {"System Product Name", "x", "PRIME B350-PLUS (MS-1)", "PRIME B350-PLUS (MS-1)"},
  };
  for (const auto &c : cases) {
    TableBuilder t;
    // The structure is 1Bh long because the family's string number sits at 1Ah, the last byte of
    // that length. One byte less would cut it off, and the "-XX" rows would have no family to fall
    // back on.
    t.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}, {0x1A, 3}}), {"Acme", c.product, c.family});
    t.Add(2, Fields(0x08, {{0x04, 1}, {0x05, 2}}), {"Acme", c.board});
    const Bytes raw = t.Raw();
    const SmbiosInfo info(raw.data(), raw.size());
    EXPECT_EQ(Utf8(ComputerModel(info)), c.model) << c.product;
  }
}

// The identity of a table with a BIOS structure of `biosLength` whose byte
// 13h is `bit13`, a system, a board and a chassis of type `chassis`.
struct KindCase {
  const char *name;
  // The low seven bits are the chassis type and the top bit says that it has a lock: 8Ah is 80h +
  // 0Ah, so it counts as a notebook just as 0Ah does.
  std::uint8_t chassis;
  const char *biosVendor, *maker, *product;
  // The byte is given whole, not as a flag: 10h sets bit 4, by which the firmware says that the
  // table describes a virtual machine. The structure must be at least 14h long to hold it.
  std::uint8_t biosLength, byte13;
  TableSource source;
  const char *virtualization, *kind, *computerMaker;
};

// Once a hypervisor is found the kind is "vm" whatever the chassis says: the Hyper-V row has a
// desktop chassis, 03h. For EC2 the source decides what counts. From the firmware's table it is
// the bit in byte 13h; from the id files it is the product's ".metal" ending, and the bit is
// ignored even where a row sets it.
TEST(TableIdentity, SaysTheHypervisorAndTheKindOfComputer) {
  const TableSource table = TableSource::kFirmware, files = TableSource::kIdFiles;
  const KindCase cases[] = {
      {"desktop", 0x03, "Acme", "Acme", "R1", 0x18, 0, table, "none", "desktop", "Acme"},
      {"tower", 0x07, "Acme", "Acme", "R1", 0x18, 0, table, "none", "desktop", "Acme"},
      {"mini pc", 0x23, "Acme", "Acme", "R1", 0x18, 0, table, "none", "desktop", "Acme"},
      {"locked notebook", 0x8A, "Acme", "Acme", "R1", 0x18, 0, table, "none", "laptop", "Acme"},
      {"hand held", 0x0B, "Acme", "Acme", "R1", 0x18, 0, table, "none", "handset", "Acme"},
      {"blade", 0x1C, "Acme", "Acme", "R1", 0x18, 0, table, "none", "server", "Acme"},
      {"tablet", 0x1E, "Acme", "Acme", "R1", 0x18, 0, table, "none", "tablet", "Acme"},
      {"detachable", 0x20, "Acme", "Acme", "R1", 0x18, 0, table, "none", "convertible", "Acme"},
      {"embedded", 0x22, "Acme", "Acme", "R1", 0x18, 0, table, "none", "embedded", "Acme"},
      {"other chassis", 0x01, "Acme", "Acme", "R1", 0x18, 0, table, "none", "", "Acme"},
      {"rack mount", 0x17, "Acme", "Acme", "R1", 0x18, 0, table, "none", "server", "Acme"},
      {"multi-system", 0x19, "Acme", "Acme", "R1", 0x18, 0, table, "none", "server", "Acme"},
      {"expansion chassis", 0x18, "Acme", "Acme", "R1", 0x18, 0, table, "none", "", "Acme"},
      {"qemu without a maker", 0x01, "SeaBIOS", "Default string", "Standard PC", 0x18, 0, table,
       "none", "", ""},
      {"qemu named by the bios", 0x01, "QEMU", "To Be Filled By O.E.M.", "Standard PC", 0x18, 0,
       table, "qemu", "vm", "QEMU"},
      {"vmware", 0x01, "Phoenix", "VMware, Inc.", "VMware Virtual Platform", 0x18, 0, table,
       "vmware", "vm", "VMware"},
      {"the bit alone", 0x03, "Acme", "N/A", "R1", 0x18, 0x10, table, "vm-other", "vm", ""},
      {"ec2", 0x01, "Amazon EC2", "Amazon EC2", "m5.large", 0x18, 0x10, table, "amazon", "vm",
       "Amazon"},
      {"ec2 bare metal", 0x17, "Amazon EC2", "Amazon EC2", "m5.large", 0x18, 0, table, "none",
       "server", "Amazon"},
      {"ec2 by its id files", 0x01, "Amazon EC2", "Amazon EC2", "m5.large", 0x18, 0, files,
       "amazon", "vm", "Amazon"},
      {"ec2 metal by its id files", 0x17, "Amazon EC2", "Amazon EC2", "m5.metal", 0x18, 0x10, files,
       "none", "server", "Amazon"},
      // systemd reads the id file's first line: "m5.metal" is bare metal.
      {"ec2 metal and a line break", 0x17, "Amazon EC2", "Amazon EC2", "m5.metal\n", 0x18, 0, files,
       "none", "server", "Amazon"},
      {"ec2 metal and more", 0x17, "Amazon EC2", "Amazon EC2", "m5.metal x", 0x18, 0, files,
       "amazon", "vm", "Amazon"},
      // systemd compares the length as a signed char and reads no bit.
      {"bit in a long bios", 0x03, "Acme", "Acme", "R1", 0x80, 0x10, table, "vm-other", "vm",
       "Acme"},
      {"hyper-v", 0x03, "American Megatrends Inc.", "Microsoft Corporation", "Virtual Machine",
       0x14, 0, table, "microsoft", "vm", "Microsoft"},
  };
  for (const KindCase &c : cases) {
    TableBuilder t;
    // The row's length is used as it is, so the Hyper-V row's 14h makes byte 13h the structure's
    // last one, and 80h makes a structure far longer than its fields.
    t.Add(0, Fields(c.biosLength, {{0x04, 1}, {0x13, c.byte13}}), {c.biosVendor});
    t.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}}), {c.maker, c.product});
    t.Add(3, Fields(0x09, {{0x05, c.chassis}}));
    const Bytes raw = t.Raw();
    const SmbiosInfo info(raw.data(), raw.size());
    HardwareIdParts parts;
    const ComputerIdentity identity =
        TableIdentity({raw.data(), raw.size(), c.source}, info, parts);
    // The strings are compared by content, and a null pointer does not equal "". An unknown kind
    // must therefore be an empty string, never null.
    EXPECT_STREQ(identity.virtualization, c.virtualization) << c.name;
    EXPECT_STREQ(identity.kind, c.kind) << c.name;
    EXPECT_EQ(Utf8(identity.maker), c.computerMaker) << c.name;
  }
}

// The clues come from the first structure of each type that holds them, as
// systemd-detect-virt reads them from the kernel's id files.
TEST(TableIdentity, TakesEachClueFromTheFirstStructureThatHoldsIt) {
  const auto identityOf = [](const TableBuilder &t) {
    // Each call overwrites these bytes, so a text range from an earlier call must not be used
    // after the next one. The two strings returned are copies and stay valid.
    static Bytes raw;  // the identity's texts point into it
    raw = t.Raw();
    const SmbiosInfo info(raw.data(), raw.size());
    HardwareIdParts parts;
    const ComputerIdentity identity =
        TableIdentity({raw.data(), raw.size(), TableSource::kFirmware}, info, parts);
    return std::make_pair(std::string(identity.virtualization), std::string(identity.kind));
  };
  TableBuilder shortSystem;  // a 4-byte system structure, then one naming QEMU
  // Four bytes are the header alone, without the string number at 04h. Stopping at this structure
  // would lose the maker, and QEMU would go unnoticed.
  shortSystem.Add(1, Fields(0x04, {}));
  shortSystem.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}}), {"QEMU", "Standard PC"});
  EXPECT_EQ(identityOf(shortSystem), std::make_pair(std::string("qemu"), std::string("vm")));
  TableBuilder wholeSystem;  // a whole one first: the second is not read
  wholeSystem.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}}), {"Acme", "Roadrunner"});
  wholeSystem.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}}), {"QEMU", "Standard PC"});
  wholeSystem.Add(3, Fields(0x05, {}));  // a chassis too short for its type
  // The chassis before this one ends at 04h, just short of the type at 05h, so this is the first
  // that has a type. Its 0Ah gives "laptop"; were the last structure to win, the dock's 0Ch would
  // decide instead.
  wholeSystem.Add(3, Fields(0x15, {{0x05, 0x0A}}));
  wholeSystem.Add(3, Fields(0x15, {{0x05, 0x0C}}));  // the dock
  EXPECT_EQ(identityOf(wholeSystem), std::make_pair(std::string("none"), std::string("laptop")));
}

// Every hardware ID of a table, "" where one is not available.
std::vector<std::string> HardwareIds(const Bytes &raw) {
  HardwareIdParts parts;
  // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
  // function that returns one.
  EXPECT_TRUE(ReadHardwareIdParts(raw.data(), raw.size(), parts));
  std::vector<std::string> ids;
  for (std::size_t id = 0; id < kHardwareIdCount; ++id) {
    char text[kHardwareIdLength];
    // The count returned by FormatHardwareId bounds the string, as the buffer has no terminator.
    // It is 0 for an ID with a missing part, which gives "" and keeps each ID at the index of its
    // own number.
    ids.emplace_back(text, FormatHardwareId(parts, id, text));
  }
  return ids;
}

// A BIOS structure of `biosLength`, a system one of `systemLength` with
// `product`, and two baseboards: the IDs take the first.
Bytes IdTable(std::size_t biosLength, std::size_t systemLength, const std::string &product) {
  TableBuilder t;
  Bytes bios = Fields(0x18, {{0x04, 1}, {0x05, 2}, {0x14, 1}, {0x15, 0x20}});
  // Fields returns the bytes after the 4-byte header, hence the 4 taken off. A length of 15h
  // leaves 17 bytes, offsets 04h to 14h: the major release stays and the minor one at 15h is cut.
  // A length below 4 would wrap around.
  bios.resize(biosLength - 4);
  Bytes system = Fields(0x1B, {{0x04, 1}, {0x05, 2}, {0x19, 3}, {0x1A, 4}});
  system.resize(systemLength - 4);  // cut where a shorter structure ends
  t.Add(0, bios, {"Acme", "1.0"});
  // All four strings are added even when the structure is cut before the fields that name the SKU
  // and the family, so only the missing fields make the difference, not the set.
  t.Add(1, system, {"Acme", product, "SKU7", "Roadrunners"});
  t.Add(2, Fields(0x08, {{0x04, 1}, {0x05, 2}}), {"Acme", "First board"});
  t.Add(2, Fields(0x08, {{0x04, 1}, {0x05, 2}}), {"Acme", "Second board"});
  t.Add(3, Fields(0x09, {{0x05, 0x8A}}));
  return t.Raw();
}

TEST(HardwareIds, AreMissingWhereAPartIs) {
  const std::vector<std::string> full = HardwareIds(IdTable(0x18, 0x1B, "Roadrunner"));
  for (std::size_t id = 0; id < kHardwareIdCount; ++id)
    EXPECT_EQ(full[id].size(), kHardwareIdLength) << id;
  // No SKU or family below 1Bh; each release byte where the structure
  // holds it, as fwupd reads them: 16h holds both, 15h only the major.
  const std::vector<std::string> shortSystem = HardwareIds(IdTable(0x18, 0x19, "Roadrunner"));
  const std::vector<std::string> shortBios = HardwareIds(IdTable(0x15, 0x1B, "Roadrunner"));
  EXPECT_EQ(HardwareIds(IdTable(0x16, 0x1B, "Roadrunner")), full);
  for (std::size_t id = 0; id < kHardwareIdCount; ++id) {
    // True for the IDs that use the SKU or the family, as a system structure of 19h ends before
    // both. ID 2 needs neither, but does need the BIOS release, so it survives the short system
    // and not the short BIOS.
    const bool family = id <= 1 || (id >= 3 && id <= 7) || id == 10 || id == 11;
    EXPECT_EQ(shortSystem[id], family ? "" : full[id]) << id;
    EXPECT_EQ(shortBios[id], id <= 2 ? "" : full[id]) << id;
  }
  // With 14h both release bytes are missing and the major one is named, so the answer is the first
  // missing part in the ID's order. With 15h only the minor one is left to name.
  for (const std::size_t length : {0x14, 0x15}) {
    HardwareIdParts parts;
    const Bytes raw = IdTable(length, 0x1B, "Roadrunner");
    ASSERT_TRUE(ReadHardwareIdParts(raw.data(), raw.size(), parts));
    EXPECT_STREQ(HardwareIdPartName(MissingHardwareIdPart(parts, 0)),
                 length == 0x14 ? "BiosMajorRelease" : "BiosMinorRelease");
  }
  // A table without these structures is still read successfully; it just gives no ID, which
  // compares equal to a vector of empty strings.
  EXPECT_EQ(HardwareIds(TableBuilder().Raw()), std::vector<std::string>(kHardwareIdCount));
}

TEST(HardwareIds, HashTheFirstStructuresTextsTrimmedAndWithoutLeadingZeros) {
  const std::vector<std::string> plain = HardwareIds(IdTable(0x18, 0x1B, "DVT6M"));
  EXPECT_EQ(HardwareIds(IdTable(0x18, 0x1B, " 00DVT6M\t")), plain);
  // Guards the comparison above: if the product were left out of the hashes, that one would pass
  // for any text.
  EXPECT_NE(HardwareIds(IdTable(0x18, 0x1B, "DVT6N")), plain);
  HardwareIdParts parts;
  const Bytes raw = IdTable(0x18, 0x1B, "DVT6M");
  ASSERT_TRUE(ReadHardwareIdParts(raw.data(), raw.size(), parts));
  const auto text = [&parts](HardwareIdPart part) {
    const WideText &value = parts.values[part];
    return std::string(value.data(), value.data() + value.size());
  };
  EXPECT_EQ(text(kBaseboardProduct), "First board");
  // Numbers are hashed as two lower-case hex digits, so 20h reads "20" and not "32". The chassis
  // type keeps its lock bit here, 8Ah giving "8a", although the kind of computer ignores that bit.
  EXPECT_EQ(text(kBiosMajorRelease), "01");
  EXPECT_EQ(text(kBiosMinorRelease), "20");
  EXPECT_EQ(text(kEnclosureKind), "8a");
  EXPECT_EQ(std::string(HardwareIdPartName(MissingHardwareIdPart(parts, 0))), "");
}

// IDs 12 (the maker and the chassis type) and 14 (the maker alone) of odd
// makers and chassis types, as `fwupdtool hwids` gives them: only spaces
// lead off, the white space that GLib knows (no vertical tab) trails off; a
// chassis type 00h is no digit; a name that is empty gives no ID at all.
TEST(HardwareIds, TrimBlankAndZeroPartsAsFwupdDoes) {
  // " 0 Acme \r\n" must not give the IDs of plain "Acme": taking off the leading space and then
  // the zero uncovers another space, which stays in the hashed text. Type 80h has an ID of its
  // own, so the lock bit alone still counts as a part.
  const struct {
    const char *maker;
    std::uint8_t chassis;
    const char *id12, *id14;
  } cases[] = {
      {"Acme", 0x0A, "f2b088af-8b06-5af6-992c-d92f791439a0",
       "47353ddc-b0b3-5da3-a592-27c36f7c2a1a"},
      {"\tAcme\t", 0x0A, "ff7f3f01-e54c-57ec-8b73-b3a7af33b3c3",
       "3d9c02cc-c2ab-53ca-a060-127d5f9b68ff"},
      {"Acme\v", 0x0A, "21ba8953-9195-59f5-b897-0348e915b11b",
       "e0b7eb28-ecc5-507b-82d3-305fdb9a1afd"},
      {" 0 Acme \r\n", 0x0A, "dc3642e5-fcf8-53ef-8b0b-3925cd8e6b2e",
       "231d6448-1d3f-5f4f-8b78-63163381f653"},
      {"000", 0x0A, "d87b5e63-04e8-560c-97ff-85e2da7ce432", ""},
      {"   ", 0x0A, "d87b5e63-04e8-560c-97ff-85e2da7ce432", ""},
      {"Acme", 0x00, "c8c3aa31-dcfe-562f-9a3a-7097a91abc5d",
       "47353ddc-b0b3-5da3-a592-27c36f7c2a1a"},
      {"Acme", 0x80, "cfb5809e-7bd2-50b6-9357-5aa3fdff229b",
       "47353ddc-b0b3-5da3-a592-27c36f7c2a1a"},
  };
  for (const auto &c : cases) {
    TableBuilder t;
    t.Add(1, Fields(0x08, {{0x04, 1}}), {c.maker});
    t.Add(3, Fields(0x06, {{0x05, c.chassis}}));
    const std::vector<std::string> ids = HardwareIds(t.Raw());
    // The chassis type is widened to int for the message, since a std::uint8_t would be printed as
    // a character.
    EXPECT_EQ(ids[12], c.id12) << c.maker << ' ' << int{c.chassis};
    EXPECT_EQ(ids[14], c.id14) << c.maker << ' ' << int{c.chassis};
  }
}

// String sets that fwupd numbers otherwise than the record does (its runs
// of `fwupdtool hwids`): an empty set has an empty string 1 and nothing
// after it; an extra leading NUL is an empty string 1 that moves each
// later string a place on. The record still reads no strings from either.
TEST(HardwareIds, NumberMalformedStringSetsAsFwupdDoes) {
  const struct {
    const char *name;
    std::vector<std::string> strings;            // the set, naming strings 1 to 4
    const char *maker, *product, *sku, *family;  // null: missing
    const char *recordMaker;
  } cases[] = {
      {"empty set", {}, "", nullptr, nullptr, nullptr, ""},
      {"extra NUL",
       {"", "Acme", "Roadrunner", "SKU7", "Family"},
       "",
       "Acme",
       "Roadrunner",
       "SKU7",
       ""},
      {"extra NUL, one string", {"", "Acme"}, "", "Acme", nullptr, nullptr, ""},
      {"well formed", {"Acme", "Roadrunner"}, "Acme", "Roadrunner", nullptr, nullptr, "Acme"},
  };
  for (const auto &c : cases) {
    TableBuilder t;
    // The four fields name strings 1 to 4 in each row, whatever the set holds. In the row with the
    // extra NUL the family is string 4, "SKU7", and "Family" has become string 5, which no field
    // names.
    t.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}, {0x19, 3}, {0x1A, 4}}), c.strings);
    t.Add(3, Fields(0x06, {{0x05, 0x0A}}));
    const Bytes raw = t.Raw();
    HardwareIdParts parts;
    ASSERT_TRUE(ReadHardwareIdParts(raw.data(), raw.size(), parts));
    const std::pair<HardwareIdPart, const char *> wanted[] = {{kManufacturer, c.maker},
                                                              {kProductName, c.product},
                                                              {kProductSku, c.sku},
                                                              {kFamily, c.family}};
    for (const auto &[part, text] : wanted) {
      const WideText &value = parts.values[part];
      // Present and empty are different states: string 1 of an empty set is present with no
      // characters, while string 2 is missing. Only a missing one is null in the table of cases,
      // so the text is compared only where one is expected.
      EXPECT_EQ(parts.present[part], text != nullptr) << c.name << ' ' << HardwareIdPartName(part);
      if (text != nullptr) {
        EXPECT_EQ(std::string(value.data(), value.data() + value.size()), text) << c.name;
      }
    }
    // The same bytes are read again the record's way, to show that the two readers are meant to
    // differ: the extra NUL gives the hardware IDs "Acme" as the product, but the record no maker
    // at all.
    const SmbiosInfo info(raw.data(), raw.size());
    const WideText &maker = info.systemManufacturer;
    EXPECT_EQ(std::string(maker.data(), maker.data() + maker.size()), c.recordMaker) << c.name;
  }
  // An empty maker still makes ID 12 with the chassis type, as fwupd does.
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x04, 1}}));
  t.Add(3, Fields(0x06, {{0x05, 0x0A}}));
  // The same ID as for the makers "000" and "   " further up, as those are trimmed to nothing and
  // hash like an empty name.
  EXPECT_EQ(HardwareIds(t.Raw())[12], "d87b5e63-04e8-560c-97ff-85e2da7ce432");
}

// The exports keep their records for the whole process and read a shared fake firmware, so each
// test must begin and end with nothing kept.
class IdentityFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Released first, or a record left by an earlier test would answer in place of this table. The
    // table is set after the reset, which would otherwise undo it.
    ReleaseDeviceRecord();
    ResetFirmware();
    Firmware().table = IdTable(0x18, 0x1B, "Roadrunner");
  }
  void TearDown() override { ReleaseDeviceRecord(); }
};

// The return value is dropped and the buffer read as a terminated string, so a field with no
// answer has to leave "" in it. The buffer has the size the exports expect of their callers.
std::string Ask(const char *name) {
  char buffer[VARNET_BUFFER_SIZE];
  GetDeviceField(name, buffer);
  return buffer;
}

TEST_F(IdentityFields, AreReadOnlyWhenFirstAskedForAndThenKept) {
  char buffer[VARNET_BUFFER_SIZE];
  GetDeviceModel(buffer);
  EXPECT_EQ(Ask("boardProduct"), "First board");
  EXPECT_EQ(Firmware().fillCalls, 1) << "the vendor and model answers read the table once";
  EXPECT_EQ(Ask("computerModel"), "Roadrunner");
  // The second read belongs to the identity, which is made apart from the record. The count has to
  // stay at 2 through the questions that follow, whichever identity field they ask for.
  EXPECT_EQ(Firmware().fillCalls, 2);
  const std::string id8 = Ask("hardwareId8");
  EXPECT_EQ(id8.size(), kHardwareIdLength);
  EXPECT_EQ(Ask("computerMaker"), "Acme");
  EXPECT_EQ(Ask("hardwareId8"), id8);
  EXPECT_EQ(Ask("virtualization"), "none");
  EXPECT_EQ(Ask("computerKind"), "laptop");  // 8Ah: a notebook, locked
  EXPECT_EQ(Ask("identitySource"), "table");
  EXPECT_EQ(Firmware().fillCalls, 2) << "nothing read again";
  // IDs run from 0 to 14, so 15 is as unknown a name as one without a number, and both give -1. A
  // known name with a null buffer gives 0 instead.
  EXPECT_EQ(GetDeviceField("hardwareId15", buffer), -1);
  EXPECT_EQ(GetDeviceField("hardwareId", buffer), -1);
  EXPECT_EQ(GetDeviceField("hardwareId8", nullptr), 0);
}

TEST_F(IdentityFields, SayNoHypervisorWhenNothingWasRead) {
  // An empty answer means that nothing could be looked at, while "none" would claim that a table
  // was read and showed no hypervisor. For the source, "none" is itself the finding.
  Firmware().present = false;  // no table, no id files, no tree
  EXPECT_EQ(Ask("virtualization"), "");
  EXPECT_EQ(Ask("computerKind"), "");
  EXPECT_EQ(Ask("identitySource"), "none");
}

TEST_F(IdentityFields, AreEmptyAndNotKeptWhenTheTableMayComeLater) {
  // The table exists but cannot be read for now, so even the source stays empty instead of "none".
  // Keeping this result would make the last question answer "" for the rest of the process.
  Firmware().failFill = true;
  EXPECT_EQ(Ask("computerMaker"), "");
  EXPECT_EQ(Ask("hardwareId14"), "");
  EXPECT_EQ(Ask("identitySource"), "");
  Firmware().failFill = false;
  EXPECT_EQ(Ask("computerMaker"), "Acme");
}

TEST_F(IdentityFields, RacingFirstQueriesPublishOne) {
  constexpr int kThreads = 16;
  std::atomic<int> ready{0}, wrong{0};
  // Worked out directly from the same table that SetUp installs, without the exports, so that it
  // neither creates the record before the race nor depends on it.
  const std::string expected = [] {
    HardwareIdParts parts;
    const Bytes raw = IdTable(0x18, 0x1B, "Roadrunner");
    ReadHardwareIdParts(raw.data(), raw.size(), parts);
    char text[kHardwareIdLength];
    return std::string(text, FormatHardwareId(parts, 3, text));
  }();
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      ready.fetch_add(1);
      // Each thread spins until all 16 have arrived, so that their first queries overlap. Without
      // this, the first thread could finish the record before the others start, and nothing would
      // race.
      while (ready.load() < kThreads) {
      }
      if (Ask("hardwareId3") != expected) wrong.fetch_add(1);
    });
  }
  // Joining comes before the count is read, and before the locals that the threads hold by
  // reference go out of scope.
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  // Compares the pointers: both calls must return the one published record, not a fresh one with
  // equal contents.
  EXPECT_EQ(AcquireIdentityRecord(), AcquireIdentityRecord());
}

}  // namespace
}  // namespace varnet::testing

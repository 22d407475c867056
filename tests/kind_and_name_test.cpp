// The kind of computer a product line is, and the one-line name of maker and
// model: each rule with the cases that must fire and one that must not.
#include <gtest/gtest.h>

#include <string>

#include "api/device_fields.h"
#include "api/varnet.h"
#include "identity/computer_identity.h"
#include "identity/product_lines.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

TextRange Range(const std::u16string &text) { return {text.data(), text.size()}; }

TEST(ProductLineKind, NamesTheLinesThatFirmwareMislabels) {
  const struct {
    const char16_t *maker, *model, *family;
    const char *kind;
  } cases[] = {
      {u"Dell", u"PowerEdge T640", u"", "server"},   // a tower: the chassis says desktop
      {u"Dell", u"poweredge  R630", u"", "server"},  // case aside, spaces collapsed
      {u"Dell", u"PowerEdgeX", u"", ""},             // not a whole word
      {u"Dell", u"OptiPlex 7010", u"", ""},
      {u"HPE", u"ProLiant DL380 Gen10", u"", "server"},
      {u"HP", u"ProLiant MicroServer", u"", "server"},
      {u"Lenovo", u"ThinkSystem SR650", u"", "server"},
      {u"Lenovo", u"ThinkPad T14", u"ThinkSystem", "server"},  // the family names the line
      {u"Lenovo", u"ThinkPad T14", u"ThinkPad", ""},
      {u"Fujitsu", u"PRIMERGY RX2540 M4", u"", "server"},
      {u"Supermicro", u"SYS-1029P-WTR", u"", "server"},
      {u"Supermicro", u"AS -1114S-WTRT", u"", "server"},
      {u"Supermicro", u"SYSTEM", u"", ""},
      {u"ASRock Rack", u"X570D4U", u"", "server"},  // every board of the maker
      {u"ASRock", u"X570 Taichi", u"", ""},
      {u"Synology", u"DS918+", u"", "server"},  // a NAS that says notebook
      {u"QNAP Systems", u"TS-453D", u"", "server"},
      {u"AAEON", u"UP-APL01", u"", "embedded"},
      {u"AAEON", u"UPN-EHL01", u"", ""},
      {u"PC Engines", u"apu2", u"", "embedded"},
      {u"Acme", u"PowerEdge R630", u"", ""},  // the words need their maker
      {u"", u"", u"", ""},
  };
  for (const auto &c : cases) {
    const std::u16string maker = c.maker, model = c.model, family = c.family;
    EXPECT_STREQ(ProductLineKind(Range(maker), Range(model), Range(family)), c.kind)
        << std::string(model.begin(), model.end());
  }
}

// The kind of a table with a system of `maker` / `product`, a BIOS whose
// "virtual machine" bit is `bit`, and a chassis of type `chassis`.
std::string KindOf(const char *maker, const char *product, bool bit, std::uint8_t chassis) {
  TableBuilder t;
  t.Add(0, Fields(0x18, {{0x04, 1}, {0x13, static_cast<std::uint8_t>(bit ? 0x10 : 0)}}), {"X"});
  t.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}}), {maker, product});
  t.Add(3, Fields(0x09, {{0x05, chassis}}));
  const Bytes raw = t.Raw();
  const SmbiosInfo info(raw.data(), raw.size());
  HardwareIdParts parts;
  return TableIdentity({raw.data(), raw.size(), TableSource::kFirmware}, info, parts).kind;
}

TEST(ComputerKind, TakesAVirtualMachineThenAProductLineThenTheChassis) {
  EXPECT_EQ(KindOf("Dell Inc.", "PowerEdge T640", false, 0x07), "server");  // tower
  EXPECT_EQ(KindOf("Dell Inc.", "PowerEdge R640", true, 0x17), "vm");
  EXPECT_EQ(KindOf("Synology Inc.", "DS918+", false, 0x0A), "server");  // notebook
  EXPECT_EQ(KindOf("Dell Inc.", "Latitude 7490", false, 0x0A), "laptop");
}

// computerName as GetDeviceField writes it, for a maker and a model.
std::string NameOf(const std::u16string &maker, const std::u16string &model,
                   std::size_t capacity = VARNET_BUFFER_SIZE) {
  ComputerIdentity identity;
  identity.maker = Range(maker);
  identity.model = Range(model);
  std::string out(capacity, '\0');
  const std::size_t length = WriteIdentityField(identity, kComputerNameField, &out[0], capacity);
  EXPECT_EQ(length, capacity == VARNET_BUFFER_SIZE
                        ? IdentityFieldLength(identity, kComputerNameField)
                        : length);
  return out.substr(0, length);
}

TEST(ComputerName, JoinsMakerAndModelUnlessTheModelNamesTheMaker) {
  const struct {
    const char16_t *maker, *model;
    const char *name;
  } cases[] = {
      {u"HPE", u"ProLiant DL380 Gen9", "HPE ProLiant DL380 Gen9"},
      {u"HP", u"HP EliteBook 820 G4", "HP EliteBook 820 G4"},
      {u"Dell", u"dell  PowerEdge R630", "dell  PowerEdge R630"},  // case and spaces aside
      {u"Raspberry Pi", u"Raspberry Pi 4 Model B Rev 1.2", "Raspberry Pi 4 Model B Rev 1.2"},
      {u"HP", u"HPE ProLiant", "HP HPE ProLiant"},  // not the whole word
      {u"Kestrel Werkst\u00e4tten", u"Kestrel K14", "Kestrel Werkst\xc3\xa4tten Kestrel K14"},
      {u"Acme", u"", "Acme"},
      {u"", u"Roadrunner", "Roadrunner"},
      {u"", u"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(NameOf(c.maker, c.model), c.name) << c.name;
}

TEST(ComputerName, IsCutAsOneTextIs) {
  EXPECT_EQ(NameOf(u"Acme", u"Roadrunner", 8), "Acme Ro");
  EXPECT_EQ(NameOf(u"Acme", u"Roadrunner", 6), "Acme");        // no space with nothing after it
  EXPECT_EQ(NameOf(u"Acme\u00e4", u"Roadrunner", 6), "Acme");  // the maker cut: no model
  const std::u16string longMaker(VARNET_BUFFER_SIZE, u'M');
  EXPECT_EQ(NameOf(longMaker, u"Roadrunner").size(), VARNET_BUFFER_SIZE - 1);
}

}  // namespace
}  // namespace varnet::testing

// The kind of computer a product line is, and the one-line name of maker and
// model: each rule with the cases that must fire and one that must not.
#include <gtest/gtest.h>

#include <string>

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
      {u"Dell", u"PowerEdge T640", u"", "server"},  // a tower: the chassis says desktop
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

}  // namespace
}  // namespace varnet::testing

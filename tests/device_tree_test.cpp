// The device tree: the flattened blob's reader on well-formed and damaged
// blobs, the Linux reader on hostile property files, the names a root
// gives, and the exports where a tree describes the board (alone, beside a
// table, after a failure that may pass).
#include "platform/linux/device_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "api/shared_state.h"
#include "api/varnet.h"
#include "identity/tree_identity.h"
#include "identity/vendor_prefixes.h"
#include "platform/flat_tree.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

using Property = std::pair<std::string, std::string>;  // name, raw bytes

// Writes the highest byte first, the byte order of each word in a flattened tree, whatever the
// host's order: 0x11223344 is appended as 11 22 33 44.
void Put32(Bytes &out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Rounds the vector's own length up to a multiple of 4. That aligns the words in the blob too,
// because FlatTree puts the struct block at offset 56 or 52, both multiples of 4. A length that is
// already a multiple gets no bytes.
void Pad(Bytes &out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// A child of the root as FlatTree takes it. The name goes in without its NUL, which FlatTree
// appends, and a property's bytes go in exactly as given, so a case that wants a NUL at the end of
// a value must put it there.
struct Node {
  std::string name;
  std::vector<Property> properties;
};

// A flattened tree: the root's properties, then child nodes with their own
// (the first with a grandchild that repeats its properties); the header's
// fields at their offsets, big-endian, of `version` 17, or 16 and shorter.
Bytes FlatTree(const std::vector<Property> &root,
               const std::vector<Node> &children = {{"c", {{"model", "Child"}}}},
               std::uint32_t version = 17) {
  Bytes structs, strings;
  // Emits the property token 3, the value's length without padding, and the offset its name is
  // about to get in the strings block. The offset must be taken before the name is appended. Names
  // are not shared: a second "model" gets its own copy and offset.
  auto property = [&](const Property &p) {
    Put32(structs, 3);
    Put32(structs, static_cast<std::uint32_t>(p.second.size()));
    Put32(structs, static_cast<std::uint32_t>(strings.size()));
    structs.insert(structs.end(), p.second.begin(), p.second.end());
    Pad(structs);
    strings.insert(strings.end(), p.first.begin(), p.first.end());
    strings.push_back(0);
  };
  Put32(structs, 1);
  Put32(structs, 0);  // the root's empty name, padded
  Put32(structs, 4);  // a NOP
  for (const Property &p : root) property(p);
  // Emits token 1, the padded name, the properties, perhaps a grandchild, then the closing token
  // 2. Properties come before the grandchild, as the format wants them ahead of any subnode. The
  // word 0x67000000 is the name "g", its NUL and two bytes of padding at once.
  auto node = [&](const Node &n, bool grandchild) {
    Put32(structs, 1);
    structs.insert(structs.end(), n.name.begin(), n.name.end());
    structs.push_back(0);
    Pad(structs);
    for (const Property &p : n.properties) property(p);
    if (grandchild) {
      Put32(structs, 1);
      Put32(structs, 0x67000000);  // "g"
      for (const Property &p : n.properties) property({p.first, "Grandchild's"});
      Put32(structs, 2);
    }
    Put32(structs, 2);
  };
  // Only the first child gets the grandchild, so the order of `children` matters: a test that
  // wants a node's grandchild ignored puts that node first.
  for (std::size_t i = 0; i < children.size(); ++i) node(children[i], i == 0);
  Put32(structs, 2);
  Put32(structs, 9);
  Bytes blob;
  // Version 17 has ten header words, 40 bytes; version 16 lacks the last one, the struct block's
  // size, and has 36.
  const std::uint32_t header = version >= 17 ? 40 : 36;
  const auto structOffset = header + 16u;  // after an empty memory reservation map
  const auto stringsOffset = structOffset + static_cast<std::uint32_t>(structs.size());
  const auto total = stringsOffset + static_cast<std::uint32_t>(strings.size());
  // The words in header order: magic, total size, the offsets of the struct block, strings block
  // and reservation map, version, oldest compatible version, boot CPU, then the sizes of the
  // strings and struct blocks. RefusesADamagedBlobWholly writes to these positions by number, so
  // the order must hold.
  for (std::uint32_t v :
       {0xd00dfeedu, total, structOffset, stringsOffset, header, version, 16u, 0u,
        static_cast<std::uint32_t>(strings.size()), static_cast<std::uint32_t>(structs.size())})
    Put32(blob, v);
  // Ten words were written whichever the version. For version 16 this cuts the tenth off again;
  // for 17 it changes nothing.
  blob.resize(header);
  // Adds 16 zero bytes, the entry that ends the memory reservation map.
  blob.resize(structOffset, 0);
  blob.insert(blob.end(), structs.begin(), structs.end());
  blob.insert(blob.end(), strings.begin(), strings.end());
  return blob;
}

// Takes the length from the property, not from a NUL, so a list such as kCompatible is compared
// whole, with the NULs inside and at its end.
std::string Text(const TreeProperty &p) {
  return std::string(reinterpret_cast<const char *>(p.bytes), p.size);
}

// The lengths are given because a conversion from a plain literal would stop at the first NUL.
// They count the written NULs but not the literal's own: 7 + 1 = 8, and 13 + 11 = 24.
const std::string kModel("Board 7\0", 8), kCompatible("acme,board-7\0acme,board\0", 24);

TEST(FlatTree, ReadsTheRootsPropertiesNotAChilds) {
  // One byte over the limit, so that the refusal is tested at the boundary. The blob as a whole
  // must still be read: one oversized value costs only its own property.
  const std::string big(kTreePropertyLimit + 1, 'x');
  const Bytes blob = FlatTree({{"#address-cells", std::string("\0\0\0\1", 4)},
                               {"compatible", kCompatible},
                               {"model", kModel},
                               {"model", "Second"},
                               {"vendor", ""},
                               {"chassis-type", big}},
                              {{"c", {{"model-name", "Child's"}}}});
  DeviceTreeRoot root;
  ASSERT_TRUE(ReadFlatTreeRoot(blob.data(), blob.size(), root));
  EXPECT_EQ(Text(root[kTreeModel]), "Second") << "the last of two alike, as fwupd takes it";
  EXPECT_EQ(Text(root[kTreeCompatible]), kCompatible);
  EXPECT_EQ(root[kTreeVendor].size, 0u) << "empty";
  EXPECT_EQ(root[kTreeChassisType].size, 0u) << "over the limit: refused";
  EXPECT_EQ(root[kTreeModelName].size, 0u) << "a child's";
  EXPECT_FALSE(root.fwCfg);
}

// The hypervisor's and QEMU's children are read, their grandchildren and
// other children not; version 16's shorter header is read as version 17's.
TEST(FlatTree, ReadsTheChildrenThatNameAHypervisor) {
  for (const std::uint32_t version : {16u, 17u}) {
    // "hypervisor" stands first and so gets the grandchild, whose "compatible" is "Grandchild's".
    // As a later duplicate wins, a reader that descended too far would return that text instead of
    // "xen,xen".
    const Bytes blob = FlatTree({{"ibm,partition-name", "lpar"}, {"hmc-managed?", ""}},
                                {{"hypervisor", {{"compatible", "xen,xen"}}},
                                 {"chosen", {{"qemu,graphic-width", "800"}}},
                                 {"fw-cfg@9020000", {}},
                                 {"other", {{"compatible", "other"}}}},
                                version);
    DeviceTreeRoot root;
    ASSERT_TRUE(ReadFlatTreeRoot(blob.data(), blob.size(), root)) << version;
    EXPECT_EQ(Text(root[kTreeHypervisorType]), "xen,xen") << version;
    EXPECT_EQ(Text(root[kTreeQemuGraphicWidth]), "800") << version;
    EXPECT_TRUE(root[kTreeHmcManaged].present()) << "empty, present";
    EXPECT_FALSE(root[kTreeModel].present());
    EXPECT_EQ(root[kTreeCompatible].size, 0u) << "another child's";
    EXPECT_TRUE(root.fwCfg) << version;
  }
  // The fw-cfg node is matched by the start of its name: "fw-cfgx" counts without an "@", while
  // "fwcfg" below does not. "hypervisor" is matched whole, so "hypervisor@0" is passed over.
  const Bytes grandchild = FlatTree({}, {{"soc", {{"model", "x"}}}, {"fw-cfgx", {}}});
  DeviceTreeRoot root;
  ASSERT_TRUE(ReadFlatTreeRoot(grandchild.data(), grandchild.size(), root));
  EXPECT_TRUE(root.fwCfg);
  EXPECT_FALSE(root[kTreeHypervisorType].present());
  const Bytes none = FlatTree({}, {{"hypervisor@0", {{"compatible", "xen,xen"}}}, {"fwcfg", {}}});
  // `root` is reused on purpose or not, but it still has fwCfg set from the read before, so the
  // check below also needs the reader to clear old results.
  ASSERT_TRUE(ReadFlatTreeRoot(none.data(), none.size(), root));
  EXPECT_FALSE(root.fwCfg);
  EXPECT_FALSE(root[kTreeHypervisorType].present()) << "the node named exactly";
}

TEST(FlatTree, RefusesADamagedBlobWholly) {
  const Bytes good = FlatTree({{"model", kModel}, {"compatible", kCompatible}});
  // 56 is the 40-byte header plus the 16-byte reservation map. From there the words are: +0 the
  // root's token, +4 its empty name, +8 the NOP, +12 the first property's token, +16 its length,
  // +20 its name's offset, and +24 the 8 bytes of kModel. A change to what FlatTree emits first
  // moves the targets below.
  const std::size_t structs = 56,
                    strings = good.size() - std::string("model\0compatible\0model\0", 23).size();
  // One fault for one copy of the good blob. With `cut` set, `at` is the new length and `value` is
  // not used.
  struct Damage {
    const char *what;
    std::size_t at;  // a big-endian word written there, or the blob cut there
    std::uint32_t value;
    bool cut;
  };
  // Offsets under 40 hit header words: 0 magic, 4 total size, 8 struct offset, 20 version, 32
  // strings size, 36 struct size. The cut at 39 leaves the header one byte short; the cut at 86
  // falls inside the model's value and leaves the header's total size larger than the blob.
  const Damage cases[] = {
      {"the magic", 0, 0xd00dfeee, false},
      {"an old version", 20, 15, false},
      {"a total size past the blob", 4, static_cast<std::uint32_t>(good.size() + 1), false},
      {"a struct block past the end", 36, static_cast<std::uint32_t>(good.size()), false},
      {"a strings block past the end", 32, static_cast<std::uint32_t>(good.size()), false},
      {"a misaligned struct block", 8, 57, false},
      {"no root node first", structs, 3, false},
      {"a property longer than its block", structs + 16, 0x7ffffff0, false},
      {"a name past the strings", structs + 20, 0x1000, false},
      {"an unknown token", structs + 12, 7, false},
      {"a blob cut in its header", 39, 0, true},
      {"a blob cut in its root", structs + 30, 0, true},
  };
  for (const Damage &d : cases) {
    // A fresh copy for each case, so that only one fault is present and a refusal can be put down
    // to it.
    Bytes blob = good;
    if (d.cut) {
      blob.resize(d.at);
    } else {
      for (int i = 0; i < 4; ++i)
        blob[d.at + i] = static_cast<std::uint8_t>(d.value >> (24 - 8 * i));
    }
    DeviceTreeRoot root;
    EXPECT_FALSE(ReadFlatTreeRoot(blob.data(), blob.size(), root)) << d.what;
    // A refused blob must leave nothing behind, even where the fault comes after properties that
    // could have been read.
    EXPECT_FALSE(root.found()) << d.what;
  }
  // A name that no NUL ends inside the strings block.
  Bytes unended = good;
  unended.resize(strings + 3);  // "mod"
  // The strings block's size becomes 3, so the first property's name, at offset 0 of the block, is
  // "mod" with its NUL outside the bounds.
  for (int i = 0; i < 4; ++i) unended[32 + i] = static_cast<std::uint8_t>(3u >> (24 - 8 * i));
  // The total size is brought down to the shortened blob's length; otherwise the read would be
  // refused for that and the unended name would not be tested.
  for (int i = 0; i < 4; ++i)
    unended[4 + i] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(unended.size()) >> (24 - 8 * i));
  DeviceTreeRoot root;
  EXPECT_FALSE(ReadFlatTreeRoot(unended.data(), unended.size(), root));
  EXPECT_FALSE(ReadFlatTreeRoot(nullptr, 0, root));
}

// Every property named by one long name at the strings block's start: each
// name costs no scan of the block, so the read ends at once rather than
// after half a million scans of a megabyte.
TEST(FlatTree, ReadsManyPropertiesOfOneLongNameInBoundedWork) {
  // A scan for each property would touch 500,000 times 1 MiB, about 5 * 10^11 bytes. No time limit
  // is asserted: a reader that scans shows itself by the test's running time.
  constexpr std::uint32_t kProperties = 500000, kNameLength = 1u << 20;
  Bytes structs;
  Put32(structs, 1);
  Put32(structs, 0);
  // Twelve bytes for each property: token 3, an empty value, and name offset 0, the same long name
  // each time.
  for (std::uint32_t i = 0; i < kProperties; ++i) {
    Put32(structs, 3);
    Put32(structs, 0);
    Put32(structs, 0);
  }
  Put32(structs, 2);
  Put32(structs, 9);
  const auto structSize = static_cast<std::uint32_t>(structs.size());
  const std::uint32_t stringsOffset = 40 + structSize, total = stringsOffset + kNameLength + 1;
  Bytes blob;
  for (std::uint32_t v :
       {0xd00dfeedu, total, 40u, stringsOffset, 40u, 17u, 16u, 0u, kNameLength + 1, structSize})
    Put32(blob, v);
  blob.insert(blob.end(), structs.begin(), structs.end());
  // The first total - 1 bytes end just where the name does, so the fill is exactly kNameLength
  // letters; the NUL pushed next is the strings block's last byte.
  blob.resize(total - 1, 'n');
  blob.push_back(0);
  DeviceTreeRoot root;
  EXPECT_TRUE(ReadFlatTreeRoot(blob.data(), blob.size(), root));
  // The blob is well formed, so the read succeeds, yet the long name is no property the reader
  // looks for: success and found() are separate answers.
  EXPECT_FALSE(root.found());
}

// Gives each test its own folder laid out as the kernel shows a tree node: one file for each
// property, the file's name being the property's and its content the raw value.
class TreeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/varnet-tree-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // Removing recursively takes folders, FIFOs and links alike, and removes a link itself rather
  // than what it points to, which matters for the link to /dev/zero.
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  // Writes the bytes as they are, NULs included, and adds none. The ASSERT here returns from this
  // helper only; the calling test runs on after a failure.
  void Write(const char *name, const std::string &bytes) {
    std::FILE *file = std::fopen((folder_ + "/" + name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string folder_;
};

TEST_F(TreeFolder, ReadsEachFileBoundedAndPassesOverWhatItCannotRead) {
  const std::string atLimit(kTreePropertyLimit, 'm');
  Write("model", atLimit);
  Write("compatible", "acme,board");  // no NUL
  Write("vendor", std::string(1 << 20, 'v'));
  Write("model-name", "");
  // A folder can be opened for reading but not read as a file, so this failure comes later than a
  // missing file's. It still counts as settled.
  ASSERT_EQ(mkdir((folder_ + "/chassis-type").c_str(), 0755), 0);
  std::vector<std::uint8_t> storage(kTreeStorageSize);
  const DeviceTreeRoot root = ReadDeviceTreeRoot(folder_.c_str(), storage.data());
  EXPECT_TRUE(root.settled);
  EXPECT_EQ(Text(root[kTreeModel]), atLimit);
  EXPECT_EQ(Text(root[kTreeCompatible]), "acme,board");
  EXPECT_EQ(root[kTreeVendor].size, 0u) << "1 MiB: refused";
  EXPECT_EQ(root[kTreeModelName].size, 0u) << "empty";
  EXPECT_EQ(root[kTreeChassisType].size, 0u) << "a folder";
  // One byte past the limit that was accepted above: the value is dropped whole, not shortened to
  // fit.
  Write("model", atLimit + "m");
  EXPECT_EQ(ReadDeviceTreeRoot(folder_.c_str(), storage.data())[kTreeModel].size, 0u);
  // A machine without a tree is a final answer, not a failure: settled, with nothing found.
  const DeviceTreeRoot none = ReadDeviceTreeRoot((folder_ + "/missing").c_str(), storage.data());
  EXPECT_TRUE(none.settled);
  EXPECT_FALSE(none.found());
}

// Files that no read may block on or run away with: each property missing,
// the answer settled, a FIFO never read (another program's bytes in it are
// left there), and running out of descriptors a failure that may pass.
TEST_F(TreeFolder, NeverBlocksOnADeviceAFifoOrALoop) {
  Write("compatible", "acme,board");
  const std::string model = folder_ + "/model", vendor = folder_ + "/vendor";
  // Three different traps: /dev/zero never ends, a link to itself cannot be resolved, and a FIFO
  // without a writer holds up a plain blocking open. The ordinary "compatible" beside them must
  // still be read.
  ASSERT_EQ(symlink("/dev/zero", model.c_str()), 0);
  ASSERT_EQ(symlink(vendor.c_str(), vendor.c_str()), 0);
  ASSERT_EQ(mkfifo((folder_ + "/model-name").c_str(), 0600), 0);
  std::vector<std::uint8_t> storage(kTreeStorageSize);
  DeviceTreeRoot root = ReadDeviceTreeRoot(folder_.c_str(), storage.data());
  EXPECT_TRUE(root.settled);
  EXPECT_EQ(Text(root[kTreeCompatible]), "acme,board");
  for (TreePropertyId id : {kTreeModel, kTreeVendor, kTreeModelName})
    EXPECT_EQ(root[id].size, 0u) << TreePropertyName(id);
  // A FIFO that another program writes to is never read: its bytes stay
  // for their reader, and the property is missing, settled.
  const int writer = open((folder_ + "/model-name").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // Eight bytes: the seven letters and the literal's NUL. Reading all eight back afterwards shows
  // that the reader took none.
  ASSERT_EQ(write(writer, "xen,xen", 8), 8);
  root = ReadDeviceTreeRoot(folder_.c_str(), storage.data());
  char left[16] = {};
  EXPECT_EQ(read(writer, left, sizeof left), 8) << "the FIFO's bytes were taken";
  close(writer);
  EXPECT_TRUE(root.settled);
  EXPECT_FALSE(root[kTreeModelName].present());
  rlimit files;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  // Only the soft limit drops to 0. The hard limit stays, so the old value can be put back without
  // privileges. Descriptors already open are unaffected; a new open fails with EMFILE.
  const rlimit none = {0, files.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  root = ReadDeviceTreeRoot(folder_.c_str(), storage.data());
  // Put back before the checks, so that neither they nor later tests in this process run without
  // descriptors.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
  EXPECT_FALSE(root.settled) << "EMFILE";
  EXPECT_FALSE(root.found());
}

// Builds and reads a blob in one step for the name cases. The blob is static so that it outlives
// the call, and the next call replaces it: use one result before asking for another. FlatTree's
// default child and grandchild carry a "model" too, which must not show up among the names. EXPECT
// is used because ASSERT cannot return from a function with a result.
DeviceTreeRoot Root(const std::vector<Property> &properties) {
  static Bytes blob;
  blob = FlatTree(properties);
  DeviceTreeRoot root;
  EXPECT_TRUE(ReadFlatTreeRoot(blob.data(), blob.size(), root));
  return root;
}

std::string Utf8(TextRange text) {
  std::string out;
  for (std::size_t i = 0; i < text.count; ++i)
    out += static_cast<char>(text.units[i]);  // ASCII here
  return out;
}

// Each case goes from blob to names to identity. The maker comes from "vendor" if it holds more
// than blanks, else from a known maker's name that begins the model, else from the prefix of the
// first compatible string: "google,elm" gives Acer with the model "Acer Chromebook R13", but
// Google with "Acerola Board". A prefix that is not known stays as written, as "zzhomebrew" does.
TEST(TreeNames, NameTheMakerModelAndKind) {
  // Appended as a string of its own, because "\0" inside a literal would be lost when the literal
  // becomes a std::string.
  const std::string nul(1, '\0');
  // An empty expected text means that the tree gives no such name. Each case needs at least one
  // root property, since the failure messages print the first one's value.
  const struct {
    std::vector<Property> root;
    const char *maker, *model, *kind;
  } cases[] = {
      {{{"vendor", " Acme Systems srl" + nul}, {"compatible", "zz,b" + nul}},
       "Acme Systems",
       "b",
       ""},
      {{{"vendor", "  " + nul}, {"compatible", "lenovo,x13s" + nul}, {"model", " X13s \t" + nul}},
       "Lenovo",
       "X13s",
       ""},
      {{{"compatible", "raspberrypi,4-model-b" + nul + "brcm,bcm2711" + nul}},
       "Raspberry Pi",
       "4-model-b",  // no model: the first compatible's product
       "embedded"},
      {{{"compatible", "zzhomebrew,board-1" + nul}, {"chassis-type", "laptop" + nul}},
       "zzhomebrew",
       "board-1",
       "laptop"},
      {{{"compatible", "plain"},
        {"model", "Model" + nul + "Second" + nul},
        {"chassis-type", "Laptop"}},
       "plain",
       "Model",
       ""},
      {{{"compatible", ",board" + nul}, {"chassis-type", "handset" + nul + "x" + nul}},
       "",
       "board",
       "handset"},
      {{{"model", "Alone"}, {"chassis-type", "notebook" + nul}}, "", "Alone", ""},
      // a known maker's name begins the model: a makers list line, a registry name
      {{{"compatible", "google,elm" + nul}, {"model", "Acer Chromebook R13" + nul}},
       "Acer",
       "Acer Chromebook R13",
       "laptop"},
      {{{"compatible", "zz,x" + nul}, {"model", "Freescale i.MX6 Quad SABRE" + nul}},
       "Freescale",
       "Freescale i.MX6 Quad SABRE",
       ""},
      {{{"compatible", "google,elm" + nul}, {"model", "Acerola Board" + nul}},
       "Google",
       "Acerola Board",
       "laptop"},  // not a word of the name
      {{{"vendor", "Zed" + nul}, {"model", "Acer Thing" + nul}}, "Zed", "Acer Thing", ""},
      // a prefix the makers list names; the model cleaned
      {{{"compatible", "lge,hammerhead" + nul}, {"model", "Nexus 5 (MSM8974)" + nul}},
       "LG",
       "Nexus 5",
       "handset"},
      {{{"compatible", "asus,rt-ac56u" + nul}, {"model", "Asus RT-AC56U (BCM4708)" + nul}},
       "ASUS",
       "Asus RT-AC56U",
       ""},
      {{{"compatible", "zz,a" + nul}, {"model", "Galaxy A3U (EUR)" + nul}},
       "zz",
       "Galaxy A3U (EUR)",
       "handset"},
      {{{"compatible", "hardkernel,odroid-u3" + nul},
        {"model", "Hardkernel ODROID-U3 board based on Exynos4412" + nul}},
       "Hardkernel",
       "Hardkernel ODROID-U3",
       "embedded"},
      {{{"compatible", "zz,box" + nul}, {"model", "Generic (Default Device Tree)" + nul}},
       "zz",
       "Generic",
       ""},
      {{{"compatible", "zz,box" + nul}, {"model", "(Default Device Tree)" + nul}}, "zz", "box", ""},
      // kinds the model and the compatible strings tell
      {{{"compatible", "google,scarlet" + nul}, {"model", "Google Scarlet" + nul}},
       "Google",
       "Google Scarlet",
       "tablet"},
      {{{"compatible", "zz,x" + nul}, {"model", "Acme Chromebook Flip" + nul}},
       "zz",
       "Acme Chromebook Flip",
       "convertible"},
      {{{"compatible", "zz,phone" + nul + "qcom,msm8916" + nul}, {"model", "Zed 2" + nul}},
       "zz",
       "Zed 2",
       "handset"},
      {{{"compatible", "qcom,sdm845-mtp" + nul + "qcom,sdm845" + nul}},
       "Qualcomm",
       "sdm845-mtp",
       "embedded"},
      {{{"compatible", "zz,x" + nul + "qcom,sc8280xp" + nul}}, "zz", "x", ""},
      {{{"compatible", "zz,x" + nul}, {"model", "Rockery" + nul}}, "zz", "Rockery", ""},
      // a hypervisor: a virtual machine, whatever the chassis says
      {{{"compatible", "xen,xenvm" + nul}, {"model", "XENVM-4.17" + nul}}, "Xen", "XENVM-4.17", ""},
  };
  for (const auto &c : cases) {
    TreeNames names;
    // Left empty, so that no table's part takes precedence and the identity rests on the tree
    // alone.
    HardwareIdParts parts;
    ASSERT_TRUE(ReadTreeNames(Root(c.root), names));
    const ComputerIdentity identity = TreeIdentity(names, parts);
    EXPECT_EQ(Utf8(identity.maker), c.maker) << c.root[0].second;
    EXPECT_EQ(Utf8(identity.model), c.model) << c.root[0].second;
    EXPECT_STREQ(identity.kind, c.kind) << c.root[0].second;
    EXPECT_EQ(identity.source, IdentitySource::kDeviceTree);
  }
}

// systemd-detect-virt's device-tree rules, each with a case that must not
// fire; a virtual machine's kind is "vm".
TEST(TreeNames, NameTheHypervisorAsSystemdDoes) {
  const std::string nul(1, '\0');
  // Cases come in near pairs: "linux,kvm" must match whole, so "linux,kvm-x" is only "vm-other",
  // while "vmware" counts inside "acme,vmware". For "powervm" both root properties must be present
  // and "qemu,graphic-width" absent; an empty "hmc-managed?" is enough.
  const struct {
    std::vector<Property> root;
    std::vector<Node> children;
    const char *virtualization;
  } cases[] = {
      {{}, {{"hypervisor", {{"compatible", "linux,kvm" + nul}}}}, "kvm"},
      {{}, {{"hypervisor", {{"compatible", "linux,kvm-x" + nul}}}}, "vm-other"},
      {{}, {{"hypervisor", {{"compatible", "xen,xen-4.17" + nul + "xen,xen" + nul}}}}, "xen"},
      {{}, {{"hypervisor", {{"compatible", "acme,vmware" + nul}}}}, "vmware"},
      {{}, {{"hypervisor", {{"compatible", ""}}}}, "vm-other"},
      {{}, {{"hypervisors", {{"compatible", "linux,kvm" + nul}}}}, "none"},
      {{}, {{"fw-cfg@9020000", {}}}, "qemu"},
      {{}, {{"fwcfg@9020000", {}}}, "none"},
      {{{"compatible", "qemu,pseries" + nul}}, {}, "qemu"},
      {{{"compatible", "qemu,pseries-x" + nul}}, {}, "none"},
      {{{"ibm,partition-name", "lpar" + nul}, {"hmc-managed?", ""}}, {}, "powervm"},
      {{{"ibm,partition-name", "lpar" + nul}, {"hmc-managed?", ""}},
       {{"chosen", {{"qemu,graphic-width", std::string("\0\0\3\0", 4)}}}},
       "none"},
      {{{"ibm,partition-name", "lpar" + nul}}, {}, "none"},
  };
  for (const auto &c : cases) {
    std::vector<Property> root = c.root;
    // Gives each tree a model, even where the case has no root property. This name is also why the
    // kind is expected to be "embedded" when no hypervisor is recognized.
    root.push_back({"model", "Board" + nul});
    std::vector<Node> children = c.children;
    // Takes the first place, where FlatTree adds a grandchild, so the case's own nodes appear
    // exactly as listed.
    children.insert(children.begin(), Node{"c", {}});
    const Bytes blob = FlatTree(root, children);
    DeviceTreeRoot tree;
    ASSERT_TRUE(ReadFlatTreeRoot(blob.data(), blob.size(), tree));
    TreeNames names;
    ASSERT_TRUE(ReadTreeNames(tree, names));
    // Uses the case's lists, not the extended copies, so a case needs a child or a root property
    // of its own to have a label.
    const std::string what = c.children.empty() ? c.root[0].first : c.children[0].name;
    EXPECT_STREQ(names.virtualization, c.virtualization) << what;
    EXPECT_STREQ(names.kind, std::string(c.virtualization) == "none" ? "embedded" : "vm") << what;
  }
}

// Every line of the list is found by its prefix alone, its name whole, the
// lines after a name of more than one byte a letter included.
TEST(VendorPrefixes, FindEachLineAndNoOther) {
  std::ifstream list(VARNET_VENDOR_PREFIXES);
  int lines = 0;
  for (std::string line; std::getline(list, line); ++lines) {
    // A line is the prefix, a tab, then the name; the name is whatever follows the first tab, to
    // the end of the line.
    const std::string prefix = line.substr(0, line.find('\t'));
    const char *name =
        VendorPrefixName(reinterpret_cast<const std::uint8_t *>(prefix.data()), prefix.size());
    ASSERT_NE(name, nullptr) << prefix;
    EXPECT_EQ(name, line.substr(prefix.size() + 1));
    // For a prefix "acme" these are "acmex" and "acm", with "zzzacme" added below. A neighbour may
    // itself be a line of the list, so an answer for it is not wrong in itself.
    const std::string longer = prefix + "x", shorter = prefix.substr(0, prefix.size() - 1);
    for (const std::string &other : {longer, shorter, "zzz" + prefix}) {
      const char *none =
          VendorPrefixName(reinterpret_cast<const std::uint8_t *>(other.data()), other.size());
      if (none != nullptr) {
        EXPECT_NE(other + "\t" + none, line);
      }
    }
  }
  // Also catches a list that could not be opened, where the loop runs no times and nothing above
  // would fail.
  EXPECT_GE(lines, 200);
  EXPECT_EQ(VendorPrefixName(nullptr, 0), nullptr);
}

// Runs the exported queries on the fake platform. What they learn is kept in a device record
// shared by the whole process, so it is released before and after each test; otherwise one test's
// answers would be served to the next.
class TreeExports : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseDeviceRecord();
    ResetFirmware();
  }
  void TearDown() override { ReleaseDeviceRecord(); }
  // Sets the raw bytes the fake tree gives for one property; no NUL is added. It must come before
  // the first query that reads the tree, as later ones use the kept record.
  static void Serve(TreePropertyId id, const std::string &bytes) {
    Firmware().tree[id].assign(bytes.begin(), bytes.end());
  }
  static std::string Ask(const char *name) {
    char buffer[VARNET_BUFFER_SIZE];
    GetDeviceField(name, buffer);
    return buffer;
  }
};

TEST_F(TreeExports, NameABoardWithoutATableOnTheFirstIdentityQuery) {
  Firmware().present = false;
  Serve(kTreeModel, "Pine64 Pinebook Pro" + std::string(1, '\0'));
  Serve(kTreeCompatible, std::string("pine64,pinebook-pro\0rockchip,rk3399\0", 36));
  Serve(kTreeChassisType, "laptop");
  char buffer[VARNET_BUFFER_SIZE];
  // The order of the queries is the test: these two and "systemManufacturer" come first and must
  // leave the read count at 0. "computerMaker" then causes the one read, and the queries after it
  // add none.
  GetDeviceVendor(buffer);
  EXPECT_STREQ(buffer, "UNKNOWN");
  GetDeviceModel(buffer);
  EXPECT_STREQ(buffer, "PC");
  EXPECT_EQ(Ask("systemManufacturer"), "");
  EXPECT_EQ(Firmware().treeReads, 0) << "the vendor and model queries read no tree";
  EXPECT_EQ(Ask("computerMaker"), "Pine64");
  EXPECT_EQ(Ask("computerModel"), "Pine64 Pinebook Pro");
  EXPECT_EQ(Ask("computerKind"), "laptop");
  EXPECT_EQ(Ask("identitySource"), "devicetree");
  // "source" speaks of the table alone and stays "none", while "identitySource" tells where the
  // computer's names came from.
  EXPECT_EQ(Ask("source"), "none");
  EXPECT_EQ(Ask("hardwareId5"), "55885f2b-d0be-5492-b2fd-fe881db899e9");  // fwupdtool hwids
  EXPECT_EQ(Ask("hardwareId0"), "");
  EXPECT_EQ(Firmware().treeReads, 1);
}

TEST_F(TreeExports, FillOnlyThePartsATableLacks) {
  // Builds a system record (type 1) whose bytes at 0x04, 0x05 and 0x1A are string numbers for
  // maker, product and family. Number 0 means no string, so the two tables carry the same three
  // strings and differ only in whether the family points to "Example".
  auto table = [](bool family) {
    TableBuilder t;
    t.Add(1,
          Fields(0x1B, {{0x04, 1}, {0x05, 2}, {0x1A, static_cast<std::uint8_t>(family ? 3 : 0)}}),
          {"Tablemaker", "Tableproduct", "Example"});
    return t.Raw();
  };
  Firmware().table = table(true);
  const std::string withFamily = Ask("hardwareId5");
  EXPECT_EQ(Firmware().treeReads, 0) << "a table with every part asks no tree";
  // Drops the kept record; without this the second table would not be looked at.
  ReleaseDeviceRecord();
  Firmware().table = table(false);
  // The tree's "model-name" supplies the missing family. The model and compatible strings differ
  // from the table's on purpose: had either replaced a table part, the identifier would not equal
  // `withFamily`.
  Serve(kTreeModelName, "Example");
  Serve(kTreeModel, "Tree model");
  Serve(kTreeCompatible, "acme,tree");
  EXPECT_EQ(Ask("hardwareId5"), withFamily) << "the family from the tree, the rest from the table";
  EXPECT_EQ(Ask("computerModel"), "Tableproduct");
  EXPECT_EQ(Ask("identitySource"), "table");
}

TEST_F(TreeExports, AreNotKeptAfterATreeReadThatMayPass) {
  Firmware().present = false;
  Serve(kTreeModel, "Board");
  // The fake now reports a read that did not settle. Although a model is served, the queries must
  // answer empty rather than give or keep a partial result.
  Firmware().treeSettled = false;
  EXPECT_EQ(Ask("computerModel"), "");
  EXPECT_EQ(Ask("identitySource"), "");
  // The record is not released here: the next query must try the tree again by itself and find the
  // board.
  Firmware().treeSettled = true;
  EXPECT_EQ(Ask("computerModel"), "Board");
  EXPECT_EQ(Ask("identitySource"), "devicetree");
}

}  // namespace
}  // namespace varnet::testing

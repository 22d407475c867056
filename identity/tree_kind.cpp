#include "identity/tree_kind.h"

#include "identity/tree_strings.h"
#include "identity/virtualization.h"

namespace varnet {
namespace {

// The chassis types that device trees name.
constexpr const char *kChassisWords[] = {"desktop", "tablet",  "laptop", "convertible",
                                         "server",  "handset", "watch",  "embedded"};

enum Kind : unsigned char { kLaptop, kConvertible, kTablet, kHandset, kWatch, kDesktop, kEmbedded };
constexpr const char *kKindWords[] = {"laptop", "convertible", "tablet",  "handset",
                                      "watch",  "desktop",     "embedded"};

// Where a line's text is looked for, lower case aside:
// - kModelWord: a word of the model begins with it ("PinePhone" for
//   "phone" does not; "Pine64 PinePhone" for "pinephone" does);
// - kCompatible: a compatible string begins with it ("google,");
// - kFirst: the first compatible string begins with it;
// - kProduct: a compatible string's product (after the comma) holds it.
enum Where : unsigned char { kModelWord, kCompatible, kFirst, kProduct };

struct BoardLine {
  Where where;
  const char *text;
  Kind kind;
};

// The board lines, first match wins: the words that say a kind outright,
// then the product lines and makers known for one kind, then the signs of
// a development board. To add a line: put it before any line that would
// match the same boards with another kind.
constexpr BoardLine kBoardLines[] = {
    // Chromebooks: a laptop unless the model or the board says otherwise
    {kModelWord, "chromebox", kDesktop},
    {kModelWord, "chromebase", kDesktop},
    {kModelWord, "detachable", kTablet},
    {kModelWord, "tablet", kTablet},
    {kModelWord, "tab", kTablet},
    {kModelWord, "pad", kTablet},
    {kModelWord, "ipad", kTablet},
    {kModelWord, "pinetab", kTablet},
    {kModelWord, "mediapad", kTablet},
    {kModelWord, "duet", kTablet},
    {kModelWord, "flip", kConvertible},
    {kModelWord, "x360", kConvertible},
    {kModelWord, "convertible", kConvertible},
    {kModelWord, "2-in-1", kConvertible},
    {kModelWord, "yoga", kConvertible},
    {kModelWord, "miix", kConvertible},
    {kModelWord, "x2", kConvertible},
    {kModelWord, "novago", kConvertible},
    {kModelWord, "chromebook", kLaptop},
    // Chromebook boards by their code names: tablets, convertibles
    {kCompatible, "google,scarlet", kTablet},
    {kCompatible, "google,krane", kTablet},
    {kCompatible, "google,kodama", kTablet},
    {kCompatible, "google,kakadu", kTablet},
    {kCompatible, "google,katsu", kTablet},
    {kCompatible, "google,homestar", kTablet},
    {kCompatible, "google,coachz", kTablet},
    {kCompatible, "google,strongbad", kTablet},
    {kCompatible, "google,wormdingler", kTablet},
    {kCompatible, "google,quackingstick", kTablet},
    {kCompatible, "google,kevin", kConvertible},
    {kCompatible, "google,bob", kConvertible},
    {kCompatible, "google,juniper", kConvertible},
    {kCompatible, "google,kappa", kLaptop},
    {kCompatible, "google,", kLaptop},
    // watches, laptops, phones by their words
    {kModelWord, "watch", kWatch},
    {kModelWord, "smartwatch", kWatch},
    {kModelWord, "laptop", kLaptop},
    {kModelWord, "notebook", kLaptop},
    {kModelWord, "pinebook", kLaptop},
    {kModelWord, "macbook", kLaptop},
    {kModelWord, "thinkpad", kLaptop},
    {kModelWord, "ideapad", kLaptop},
    {kModelWord, "book", kLaptop},
    {kModelWord, "phone", kHandset},
    {kModelWord, "smartphone", kHandset},
    {kModelWord, "pinephone", kHandset},
    {kModelWord, "fairphone", kHandset},
    {kModelWord, "librem 5", kHandset},
    {kModelWord, "xperia", kHandset},
    {kModelWord, "galaxy", kHandset},
    {kModelWord, "nexus", kHandset},
    {kModelWord, "lumia", kHandset},
    {kModelWord, "oneplus", kHandset},
    {kModelWord, "pixel", kHandset},
    {kModelWord, "redmi", kHandset},
    {kModelWord, "pocophone", kHandset},
    {kModelWord, "zenfone", kHandset},
    {kModelWord, "moto", kHandset},
    {kModelWord, "surface duo", kHandset},
    {kCompatible, "fairphone,", kHandset},
    {kCompatible, "oneplus,", kHandset},
    // desktops
    {kModelWord, "mac mini", kDesktop},
    {kModelWord, "mac studio", kDesktop},
    {kModelWord, "imac", kDesktop},
    {kModelWord, "desktop", kDesktop},
    // single-board computers, evaluation boards, routers, TV boxes
    {kModelWord, "raspberry pi", kEmbedded},
    {kModelWord, "orange pi", kEmbedded},
    {kModelWord, "banana pi", kEmbedded},
    {kModelWord, "nanopi", kEmbedded},
    {kModelWord, "odroid", kEmbedded},
    {kModelWord, "jetson", kEmbedded},
    {kModelWord, "beagle", kEmbedded},
    {kModelWord, "rock", kEmbedded},
    {kModelWord, "board", kEmbedded},
    {kModelWord, "sbc", kEmbedded},
    {kModelWord, "single board", kEmbedded},
    {kModelWord, "som", kEmbedded},
    {kModelWord, "module", kEmbedded},
    {kModelWord, "kit", kEmbedded},
    {kModelWord, "devkit", kEmbedded},
    {kModelWord, "evaluation", kEmbedded},
    {kModelWord, "eval", kEmbedded},
    {kModelWord, "evk", kEmbedded},
    {kModelWord, "evb", kEmbedded},
    {kModelWord, "reference", kEmbedded},
    {kModelWord, "development", kEmbedded},
    {kModelWord, "router", kEmbedded},
    {kModelWord, "gateway", kEmbedded},
    {kModelWord, "tv box", kEmbedded},
    {kModelWord, "tv", kEmbedded},
    {kModelWord, "set-top", kEmbedded},
    {kModelWord, "nas", kEmbedded},
    {kProduct, "-evk", kEmbedded},
    {kProduct, "-evb", kEmbedded},
    {kProduct, "-eval", kEmbedded},
    {kProduct, "-som", kEmbedded},
    {kProduct, "-sbc", kEmbedded},
    {kProduct, "-devkit", kEmbedded},
    {kProduct, "-rdk", kEmbedded},
    {kProduct, "-hdk", kEmbedded},
    {kProduct, "-crb", kEmbedded},
    {kProduct, "-mtp", kEmbedded},
    {kProduct, "-qrd", kEmbedded},
    {kProduct, "-db", kEmbedded},
    {kProduct, "-dk", kEmbedded},
    {kProduct, "-ref", kEmbedded},
    // makers of boards and of boxes only
    {kCompatible, "raspberrypi,", kEmbedded},
    {kCompatible, "radxa,", kEmbedded},
    {kCompatible, "friendlyarm,", kEmbedded},
    {kCompatible, "hardkernel,", kEmbedded},
    {kCompatible, "xunlong,", kEmbedded},
    {kCompatible, "sinovoip,", kEmbedded},
    {kCompatible, "khadas,", kEmbedded},
    {kCompatible, "libretech,", kEmbedded},
    {kCompatible, "beagle,", kEmbedded},
    {kCompatible, "olimex,", kEmbedded},
    {kCompatible, "seeed,", kEmbedded},
    {kCompatible, "solidrun,", kEmbedded},
    {kCompatible, "toradex,", kEmbedded},
    {kCompatible, "variscite,", kEmbedded},
    {kCompatible, "compulab,", kEmbedded},
    {kCompatible, "technexion,", kEmbedded},
    {kCompatible, "phytec,", kEmbedded},
    {kCompatible, "engicam,", kEmbedded},
    {kCompatible, "kontron,", kEmbedded},
    {kCompatible, "tq,", kEmbedded},
    {kCompatible, "gw,", kEmbedded},
    {kCompatible, "beelink,", kEmbedded},
    {kCompatible, "ugoos,", kEmbedded},
    {kCompatible, "minix,", kEmbedded},
    {kCompatible, "wetek,", kEmbedded},
    {kCompatible, "tplink,", kEmbedded},
    {kCompatible, "linksys,", kEmbedded},
    {kCompatible, "netgear,", kEmbedded},
    {kCompatible, "mikrotik,", kEmbedded},
    {kCompatible, "ubnt,", kEmbedded},
    {kCompatible, "globalscale,", kEmbedded},
    {kCompatible, "pine64,", kEmbedded},
    {kCompatible, "nvidia,", kEmbedded},
    // Qualcomm's mobile chips (not its compute "sc" or IoT lines) in a
    // maker's board: a phone
    {kCompatible, "qcom,msm", kHandset},
    {kCompatible, "qcom,sdm", kHandset},
    {kCompatible, "qcom,sm", kHandset},
    // a board that names only its chip's maker is that maker's own board
    {kFirst, "qcom,", kEmbedded},
    {kFirst, "rockchip,", kEmbedded},
    {kFirst, "allwinner,", kEmbedded},
    {kFirst, "amlogic,", kEmbedded},
    {kFirst, "mediatek,", kEmbedded},
    {kFirst, "fsl,", kEmbedded},
    {kFirst, "nxp,", kEmbedded},
    {kFirst, "ti,", kEmbedded},
    {kFirst, "renesas,", kEmbedded},
    {kFirst, "arm,", kEmbedded},
    {kFirst, "marvell,", kEmbedded},
    {kFirst, "xlnx,", kEmbedded},
    {kFirst, "brcm,", kEmbedded},
    {kFirst, "sifive,", kEmbedded},
    {kFirst, "starfive,", kEmbedded},
    {kFirst, "socionext,", kEmbedded},
};

char Lower(std::uint8_t byte) {
  return static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
}

bool IsWordByte(std::uint8_t byte) {
  const char lower = Lower(byte);
  return (lower >= 'a' && lower <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0x80;
}

// Whether `text` holds `word` (lower case) at `at`, case aside.
bool HoldsAt(const TreeString &text, std::size_t at, const char *word) {
  std::size_t i = 0;
  while (word[i] != 0 && at + i < text.count && Lower(text.bytes[at + i]) == word[i]) ++i;
  return word[i] == 0;
}

// Whether a word of `text` begins with `word`, which ends a word there.
bool HasWord(const TreeString &text, const char *word) {
  std::size_t length = 0;
  while (word[length] != 0) ++length;
  for (std::size_t at = 0; at + length <= text.count; ++at) {
    if ((at == 0 || !IsWordByte(text.bytes[at - 1])) && HoldsAt(text, at, word) &&
        (at + length == text.count || !IsWordByte(text.bytes[at + length])))
      return true;
  }
  return false;
}

bool HasProduct(const TreeString &compatible, const char *part) {
  const TreeString product = CommaPart(compatible, 1);
  for (std::size_t at = 0; product.present && at < product.count; ++at) {
    if (HoldsAt(product, at, part)) return true;
  }
  return false;
}

bool Matches(const BoardLine &line, const DeviceTreeRoot &root) {
  if (line.where == kModelWord) return HasWord(NthTreeString(root[kTreeModel], 0), line.text);
  for (std::size_t i = 0;; ++i) {
    const TreeString compatible = NthTreeString(root[kTreeCompatible], i);
    if (!compatible.present || (line.where == kFirst && i != 0)) return false;
    if (line.where != kProduct ? HoldsAt(compatible, 0, line.text)
                               : HasProduct(compatible, line.text))
      return true;
  }
}

bool Equals(const TreeString &text, const char *word) {
  std::size_t i = 0;
  for (; i < text.count && word[i] != 0; ++i) {
    if (text.bytes[i] != static_cast<std::uint8_t>(word[i])) return false;
  }
  return i == text.count && word[i] == 0;
}

}  // namespace

const char *TreeKind(const DeviceTreeRoot &root, const char *virtualization) {
  const TreeString chassis = NthTreeString(root[kTreeChassisType], 0);
  for (const char *word : kChassisWords) {
    if (Equals(chassis, word)) return word;
  }
  if (IsVirtualMachine(virtualization)) return "vm";
  for (const BoardLine &line : kBoardLines) {
    if (Matches(line, root)) return kKindWords[line.kind];
  }
  return "";
}

}  // namespace varnet

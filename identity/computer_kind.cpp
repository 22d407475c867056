#include "identity/computer_kind.h"

namespace varnet {
namespace {

// The words, each ended by a NUL, and where each type's word starts: a
// table of bytes, so that neither takes pointers.
constexpr char kWords[] = "\0desktop\0laptop\0handset\0server\0tablet\0convertible\0embedded";
enum : unsigned char {
  kNone = 0,
  kDesktop = 1,
  kLaptop = 9,
  kHandset = 16,
  kServer = 24,
  kTablet = 31,
  kConvertible = 38,
  kEmbedded = 50
};

// By chassis type, 00h to 24h: hostnamed's words, and a rack-mount (17h) or
// multi-system (19h) chassis is a server too.
constexpr unsigned char kKindOf[] = {
    kNone,        kNone,     kNone,     kDesktop, kDesktop, kNone,    kDesktop, kDesktop,
    kLaptop,      kLaptop,   kLaptop,   kHandset, kNone,    kDesktop, kLaptop,  kNone,
    kNone,        kServer,   kNone,     kNone,    kNone,    kNone,    kNone,    kServer,
    kNone,        kServer,   kNone,     kNone,    kServer,  kServer,  kTablet,  kConvertible,
    kConvertible, kEmbedded, kEmbedded, kDesktop, kDesktop};
static_assert(sizeof kKindOf == 0x25, "a word for each type to 24h");

}  // namespace

const char *ChassisKind(std::uint8_t chassisType) {
  return chassisType < sizeof kKindOf ? kWords + kKindOf[chassisType] : kWords;
}

}  // namespace varnet

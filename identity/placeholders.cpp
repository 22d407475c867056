#include "identity/placeholders.h"

namespace varnet {
namespace {

// Compared without case or spaces, so each is written once. "Seen" names
// tables of real machines that carry the text; the rest are the stock
// answers of firmware kits that such tables show in other fields.
constexpr const char *kPlaceholders[] = {
    "To Be Filled By O.E.M.",       // seen: ASRock, MSI, Supermicro, Synology; AMI's stock text
    "To Be Filled By O.E.M",        // the same with its last dot cut by a short field
    "Default string",               // seen: Gigabyte, AAEON, Beelink, ASUS; AMI Aptio's stock text
    "Default",                      // older AMI kits
    "N/A",                          // seen: VMware's chassis version
    "NA",                           // the same without the slash
    "Not Applicable",               // server boards' unused fields
    "Not Specified",                // Phoenix and Insyde kits
    "Not Available",                // seen: Lenovo ThinkPads' board and chassis fields
    "None",                         // seen: VMware, Lenovo's chassis version
    "Unknown",                      // many kits' chassis and board fields
    "Invalid",                      // seen: a Lenovo ThinkCentre's OEM string
    "O.E.M.",                       // AMI kits on boards sold bare
    "OEM",                          // the same without dots
    "System manufacturer",          // ASUS desktop boards' type 1
    "System Product Name",          // seen: ASUS desktop boards' type 1
    "System Name",                  // white-box boards' type 1
    "System Version",               // seen: ASUS desktop boards' type 1
    "Type1ProductConfigId",         // Insyde's unfilled type 1 SKU
    "Type1Family",                  // seen: a Toshiba Satellite Pro (Insyde)
    "Type2 - Board Vendor Name1",   // seen: a Toshiba Satellite Pro (Insyde)
    "Type2 - Board Product Name1",  // seen: a Toshiba Satellite Pro (Insyde)
    "Base Board Product Name",      // Insyde and Phoenix kits' type 2
    "Baseboard Manufacturer",       // Intel reference firmware's type 2
    "Chassis Manufacturer",         // AMI and Insyde kits' type 3
    "Manufacturer",                 // Intel reference firmware
    "Product Name",                 // Intel reference firmware
    "SKU",                          // seen: ASUS desktop boards' type 1
    "Super Server",                 // Supermicro server boards' type 1
    "x.x",                          // seen: Gigabyte boards' version
    "0123456789",                   // seen: Supermicro boards' versions and serials
    "1234567890",                   // seen: Supermicro boards' versions and serials
    "123456789",                    // the same, a digit shorter
    "01234567890123456789",         // the same, twice over, in asset tags
    "Empty",                        // laptop makers' unfilled fields
    "-",                            // a dash for a blank field
    ".",                            // a dot for a blank field
};

// Made of `unit` alone, either case of it.
bool OnlyOf(TextRange text, char16_t upper, char16_t lower) {
  for (std::size_t i = 0; i < text.count; ++i) {
    if (text.units[i] != upper && text.units[i] != lower) return false;
  }
  return true;
}

}  // namespace

bool IsPlaceholder(TextRange text) {
  text = Trim(text);
  if (text.empty() || OnlyOf(text, u'X', u'x') || OnlyOf(text, u'0', u'0')) return true;
  for (const char *placeholder : kPlaceholders) {
    if (SameLetters(text, placeholder, true)) return true;
  }
  return false;
}

}  // namespace varnet

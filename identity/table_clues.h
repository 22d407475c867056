// What a table says about the machine beyond its record: the texts that tell
// a hypervisor, the "virtual machine" bit and the chassis type, each from
// the first structure of its type that holds it, as the kernel's id files
// hold them (the bit from the first BIOS structure, as systemd reads it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnet {

enum ClueText : std::uint8_t {
  kClueProductName,
  kClueSystemMaker,
  kClueBoardMaker,
  kClueBiosVendor,
  kClueSystemVersion,
  kClueTextCount
};

struct TableClues {
  // In the order a hypervisor's name is looked for; the table's own bytes,
  // empty where missing. (The kernel empties a text of spaces, which no
  // rule below can tell from the spaces themselves.)
  std::string_view texts[kClueTextCount];
  bool virtualMachineBitRead = false;  // the BIOS structure holds it
  bool virtualMachineBit = false;
  bool haveChassis = false;
  std::uint8_t chassisType = 0;  // the lock bit cleared
};

// The clues of a raw table (8-byte header, then the structures). A table
// made from the id files holds no BIOS characteristics: `bitKnown` false.
TableClues ReadTableClues(const std::uint8_t *rawTable, std::size_t size, bool bitKnown);

}  // namespace varnet

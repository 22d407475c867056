#include "identity/table_clues.h"

#include "platform/raw_table.h"
#include "smbios/table_walk.h"

namespace varnet {
namespace {

// Where each clue text lies: the structure's type and the string's offset.
struct ClueSpot {
  std::uint8_t type, offset;
};
constexpr ClueSpot kSpots[kClueTextCount] = {{1, 0x05}, {1, 0x04}, {2, 0x04}, {0, 0x04}, {1, 0x06}};

// Each text from the first structure of its type that holds it, as the
// kernel's id files hold them; the bit from the first BIOS structure alone,
// as systemd-detect-virt reads it; the chassis type from the first chassis
// structure that holds it.
struct ClueReader {
  TableClues &clues;
  bool bitKnown;
  bool found[kClueTextCount] = {};
  bool seenBios = false;

  void Read(const SmbiosStructure &s) {
    for (std::size_t clue = 0; clue < kClueTextCount; ++clue) {
      if (found[clue] || s.Type() != kSpots[clue].type || s.formattedLength <= kSpots[clue].offset)
        continue;
      found[clue] = true;
      clues.texts[clue] = s.StringAt(kSpots[clue].offset);
    }
    if (s.Type() == 0 && !seenBios) {
      seenBios = true;
      // Characteristics extension byte 2, bit 4.
      clues.virtualMachineBitRead = bitKnown && s.formattedLength > 0x13;
      clues.virtualMachineBit = clues.virtualMachineBitRead && (s.Byte(0x13) & 0x10) != 0;
    } else if (s.Type() == 3 && !clues.haveChassis && s.formattedLength > 0x05) {
      clues.haveChassis = true;
      clues.chassisType = s.Byte(0x05) & 0x7F;
    }
  }
};

}  // namespace

TableClues ReadTableClues(const std::uint8_t *rawTable, std::size_t size, bool bitKnown) {
  TableClues clues;
  ClueReader reader{clues, bitKnown};
  // A null table, or one shorter than its header, leaves the default clues.
  if (rawTable != nullptr && size >= kRawHeaderSize) {
    ForEachStructure(rawTable + kRawHeaderSize, RawStreamLength(rawTable, size),
                     [&reader](const SmbiosStructure &s) { reader.Read(s); });
  }
  return clues;
}

}  // namespace varnet

/*
 * Walks the structures behind a raw table's header and gathers the fields that can tell a virtual
 * machine or a chassis. ForEachStructure passes each structure to a ClueReader, which fills the
 * caller's TableClues. The texts are views of the table's bytes, so the table must outlive the
 * clues.
 */
#include "identity/table_clues.h"

#include "platform/raw_table.h"
#include "smbios/table_walk.h"

namespace varnet {
namespace {

// A string of only spaces counts as none, as the kernel stores it.
std::string_view Text(const SmbiosStructure &s, std::size_t offset) {
  const std::string_view text = s.StringAt(offset);
  for (const char c : text) {
    if (c != ' ') return text;
  }
  return {};
}

struct ClueReader {
  TableClues &clues;
  bool bitKnown;
  bool seen[4] = {};

  void Read(const SmbiosStructure &s) {
    const std::uint8_t type = s.Type();
    // The bound comes first, since `seen` has 4 entries. A second structure of a type is passed
    // over even where the first left its fields blank.
    if (type > 3 || seen[type]) return;
    seen[type] = true;
    if (type == 0) {
      clues.texts[kClueBiosVendor] = Text(s, 0x04);
      // Characteristics extension byte 2, bit 4.
      clues.virtualMachineBitRead = bitKnown && s.formattedLength > 0x13;
      // Stays false where the byte at 0x13 was not read, so a set bit always implies
      // virtualMachineBitRead.
      clues.virtualMachineBit = clues.virtualMachineBitRead && (s.Byte(0x13) & 0x10) != 0;
    } else if (type == 1) {
      clues.texts[kClueSystemMaker] = Text(s, 0x04);
      clues.texts[kClueProductName] = Text(s, 0x05);
      clues.texts[kClueSystemVersion] = Text(s, 0x06);
    } else if (type == 2) {
      clues.texts[kClueBoardMaker] = Text(s, 0x04);
    } else if (s.formattedLength > 0x05) {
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

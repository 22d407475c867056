// The fields GetDeviceField knows, by number: the record's fields, then
// "source", then the identity fields (the computer's maker and model as a
// person names them, the hardware IDs, the hypervisor, the kind of computer
// and where they came from); and the lookup of a name, cheap
// enough for every query: inline, so that the export's hot path makes no
// call but strlen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "identity/hardware_ids.h"
#include "smbios/record_fields.h"

namespace varnet {

constexpr std::size_t kSourceField = kRecordFieldCount;
// The fields made with the record, on the first query of any field.
constexpr std::size_t kDeviceFieldCount = kRecordFieldCount + 1;
// The fields made on the first query that asks for one of them.
constexpr std::size_t kComputerMakerField = kDeviceFieldCount;
constexpr std::size_t kComputerModelField = kDeviceFieldCount + 1;
constexpr std::size_t kComputerNameField = kDeviceFieldCount + 2;
constexpr std::size_t kFirstHardwareIdField = kDeviceFieldCount + 3;
constexpr std::size_t kVirtualizationField = kFirstHardwareIdField + kHardwareIdCount;
constexpr std::size_t kComputerKindField = kVirtualizationField + 1;
constexpr std::size_t kIdentitySourceField = kVirtualizationField + 2;
constexpr std::size_t kIdentityFieldCount = 3 + kHardwareIdCount + 3;
constexpr std::size_t kFieldCount = kDeviceFieldCount + kIdentityFieldCount;

// Field `field`'s name; null past the last.
const char *DeviceFieldName(std::size_t field);

namespace field_lookup {

inline constexpr const char *kOtherNames[] = {
    "source",       "computerMaker", "computerModel", "computerName", "hardwareId0",
    "hardwareId1",  "hardwareId2",   "hardwareId3",   "hardwareId4",  "hardwareId5",
    "hardwareId6",  "hardwareId7",   "hardwareId8",   "hardwareId9",  "hardwareId10",
    "hardwareId11", "hardwareId12",  "hardwareId13",  "hardwareId14", "virtualization",
    "computerKind", "identitySource"};
static_assert(sizeof kOtherNames / sizeof kOtherNames[0] == kFieldCount - kRecordFieldCount,
              "a name for every field");

constexpr const char *NameOf(std::size_t field) {
  return field < kRecordFieldCount ? kRecordFields[field].name
                                   : kOtherNames[field - kRecordFieldCount];
}

constexpr std::size_t NameLength(std::size_t field) {
  std::size_t length = 0;
  while (NameOf(field)[length] != 0) ++length;
  return length;
}

// Every name, each ended by a NUL, in field order: one block of bytes
// that takes no pointers, and where each name starts in it.
constexpr std::size_t NameBytes() {
  std::size_t bytes = 0;
  for (std::size_t field = 0; field < kFieldCount; ++field) bytes += NameLength(field) + 1;
  return bytes;
}

struct NameBlock {
  std::array<char, NameBytes()> bytes;
  std::array<std::uint16_t, kFieldCount> start;
};

constexpr NameBlock MakeNameBlock() {
  NameBlock block = {{}, {}};
  std::size_t at = 0;
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    block.start[field] = static_cast<std::uint16_t>(at);
    for (std::size_t i = 0; i < NameLength(field); ++i) block.bytes[at++] = NameOf(field)[i];
    block.bytes[at++] = 0;
  }
  return block;
}

inline constexpr NameBlock kNameBlock = MakeNameBlock();
// Apart, so that a program that only looks names up holds no starts.
inline constexpr auto kNameBytes = kNameBlock.bytes;
inline constexpr auto kNameStarts = kNameBlock.start;

// A query after the first costs a copy, so the lookup of its name must cost
// little more: the name's length and its bytes 0, 7, 9, 10 and 11 pick the
// one field it can be, whose name's place that slot holds, and a compare of
// a few words says whether it is. Bytes at fixed places, so that reading
// them need not wait for the length; 10 and 11 tell the hardware IDs apart.
constexpr std::size_t kSlots = 128;
constexpr std::size_t kLongestName = 24;

constexpr std::size_t Slot(const char *name, std::size_t length) {
  const auto byte = [name, length](std::size_t at) {
    return at < length ? static_cast<unsigned char>(name[at]) : 0u;
  };
  return (2u * (byte(0) + byte(7) + byte(9)) + 24u * byte(10) + byte(11) + 29u * length) % kSlots;
}

struct NameSlot {       // four bytes: the slot's address is a shift
  std::uint16_t start;  // in kNameBlock.bytes
  std::uint8_t length;  // 0: no field
  std::uint8_t field;
};

struct SlotTable {
  NameSlot slots[kSlots];
  std::size_t shortest, longest;
  bool collides;
};

constexpr SlotTable MakeSlotTable() {
  SlotTable table = {{}, NameLength(0), NameLength(0), false};
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    const std::size_t length = NameLength(field);
    NameSlot &slot = table.slots[Slot(NameOf(field), length)];
    table.collides = table.collides || slot.length != 0;
    slot.start = kNameBlock.start[field];
    slot.length = static_cast<std::uint8_t>(length);
    slot.field = static_cast<std::uint8_t>(field);
    if (length < table.shortest) table.shortest = length;
    if (length > table.longest) table.longest = length;
  }
  return table;
}

inline constexpr SlotTable kSlotTable = MakeSlotTable();
static_assert(!kSlotTable.collides, "two field names share a slot: change Slot()'s factors");
static_assert(kSlotTable.shortest >= 4 && kSlotTable.longest <= kLongestName,
              "SameBytes() compares 4 to 24 bytes");
static_assert(sizeof(NameSlot) == 4 && kNameBytes.size() <= 0xFFFF, "slots of four bytes");

template <class Word>
inline Word Load(const char *bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether `length` (4 to 24) bytes at `a` and at `b` are the same, in a few
// overlapping words: no call, no loop.
inline bool SameBytes(const char *a, const char *b, std::size_t length) {
  if (length < 8) {
    return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
           Load<std::uint32_t>(a + length - 4) == Load<std::uint32_t>(b + length - 4);
  }
  std::uint64_t differ = Load<std::uint64_t>(a) ^ Load<std::uint64_t>(b);
  differ |= Load<std::uint64_t>(a + length - 8) ^ Load<std::uint64_t>(b + length - 8);
  if (length > 16) differ |= Load<std::uint64_t>(a + 8) ^ Load<std::uint64_t>(b + 8);
  return differ == 0;
}

}  // namespace field_lookup

// The field called exactly `name` (case matters); -1 for none, and for null.
inline int FindDeviceField(const char *name) {
  using namespace field_lookup;
  if (name == nullptr) return -1;
  const std::size_t length = std::strlen(name);
  if (length < kSlotTable.shortest || length > kSlotTable.longest) return -1;
  const NameSlot &slot = kSlotTable.slots[Slot(name, length)];
  return slot.length == length && SameBytes(kNameBytes.data() + slot.start, name, length)
             ? slot.field
             : -1;
}

}  // namespace varnet

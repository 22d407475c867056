#include "api/device_record.h"

#include <cstdlib>
#include <cstring>

#include "api/device_answer.h"
#include "api/varnet.h"

namespace varnet {
namespace {

static_assert(kDeviceTextCount * VARNET_BUFFER_SIZE <= 0xFFFF, "offsets fit 16 bits");

// Tracks the next free byte after the record. Text is written at `bytes` + `used` first, then
// Place() notes it and steps over it and its NUL.
struct Filler {
  DeviceRecord *record;
  char *bytes;
  std::size_t used;

  void Place(std::size_t index, std::size_t length) {
    record->texts[index] = {static_cast<std::uint16_t>(used), static_cast<std::uint16_t>(length)};
    used += length + 1;
  }
};

constexpr std::size_t FieldOf(WideText SmbiosInfo::*text) {
  std::size_t field = 0;
  while (kRecordFields[field].TextMember() != text) ++field;
  return field;
}

constexpr std::size_t kVendorField = FieldOf(&SmbiosInfo::biosVendor);
constexpr std::size_t kModelField = FieldOf(&SmbiosInfo::systemProductName);

// The vendor or model answer is its field's text, or the default when that
// is empty.
template <std::size_t N>
void PlaceAnswer(Filler &filler, std::size_t answer, std::size_t fieldIndex,
                 const char (&defaultText)[N]) {
  const DeviceText &field = filler.record->texts[fieldIndex];
  // The answer shares the field's bytes and takes no space of its own, which is why RecordSize()
  // adds a default only for an empty field.
  if (field.length != 0) {
    filler.record->texts[answer] = field;
    return;
  }
  std::memcpy(filler.bytes + filler.used, defaultText, N);
  filler.Place(answer, N - 1);
}

// The record's size with each field's length given by `length`.
template <class Length>
std::size_t RecordSize(const SmbiosInfo &info, Length length) {
  std::size_t size = sizeof(DeviceRecord);
  for (std::size_t field = 0; field < kDeviceFieldCount; ++field) {
    const std::size_t bytes = length(info, field);
    // The default comes on top of the empty field's own NUL: 8 bytes for "UNKNOWN", 3 for "PC".
    if (bytes == 0 && field == kVendorField) size += sizeof defaultVendor;
    if (bytes == 0 && field == kModelField) size += sizeof defaultModel;
    size += bytes + 1;
  }
  return size;
}

}  // namespace

DeviceRecord *MakeDeviceRecord(const SmbiosInfo &info, void *room, std::size_t roomSize) {
  // A record that surely fits the room is written there at once; any other
  // is sized exactly before it is written: one allocation, nothing to trim.
  const bool bounded = room != nullptr && RecordSize(info, DeviceFieldBound) <= roomSize;
  // A bounded record takes `roomSize` as its size so that the next test picks the room. One whose
  // bound is too large may still fit once measured: 300 ASCII units are bounded at up to 900 bytes
  // but need 300.
  const std::size_t size = bounded ? roomSize : RecordSize(info, DeviceFieldLength);
  auto *record =
      static_cast<DeviceRecord *>(room != nullptr && size <= roomSize ? room : std::malloc(size));
  if (record == nullptr) return nullptr;
  Filler filler = {record, reinterpret_cast<char *>(record + 1), 0};
  for (std::size_t field = 0; field < kDeviceFieldCount; ++field) {
    // The capacity is an export's limit, not the space left; the block suffices because
    // RecordSize() counted the field under that limit.
    filler.Place(field,
                 WriteDeviceField(info, field, filler.bytes + filler.used, VARNET_BUFFER_SIZE));
  }
  // The answers come last, since PlaceAnswer() reads the entries of fields already placed.
  PlaceAnswer(filler, kVendorAnswer, kVendorField, defaultVendor);
  PlaceAnswer(filler, kModelAnswer, kModelField, defaultModel);
  return record;
}

IdentityRecord *MakeIdentityRecord(const ComputerIdentity &identity) {
  std::size_t size = sizeof(IdentityRecord);
  for (std::size_t field = 0; field < kIdentityFieldCount; ++field)
    size += IdentityFieldLength(identity, kComputerMakerField + field) + 1;
  auto *record = static_cast<IdentityRecord *>(std::malloc(size));
  if (record == nullptr) return nullptr;
  std::size_t used = 0;
  char *bytes = reinterpret_cast<char *>(record + 1);
  for (std::size_t field = 0; field < kIdentityFieldCount; ++field) {
    // Entry 0 is the maker, so the field number is shifted here exactly as in the sizing loop.
    const std::size_t length =
        WriteIdentityField(identity, kComputerMakerField + field, bytes + used, VARNET_BUFFER_SIZE);
    record->texts[field] = {static_cast<std::uint16_t>(used), static_cast<std::uint16_t>(length)};
    used += length + 1;
  }
  return record;
}

}  // namespace varnet

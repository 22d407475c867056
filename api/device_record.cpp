#include "api/device_record.h"

#include <cstdlib>
#include <cstring>

#include "api/device_answer.h"
#include "api/varnet.h"

namespace varnet {
namespace {

static_assert(kDeviceTextCount * VARNET_BUFFER_SIZE <= 0xFFFF, "offsets fit 16 bits");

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
  while (kRecordFields[field].text != text) ++field;
  return field;
}

// A seed answer is its field's text, or the default when that is empty.
void PlaceAnswer(Filler &filler, std::size_t answer, std::size_t fieldIndex,
                 const char *defaultText) {
  const DeviceText &field = filler.record->texts[fieldIndex];
  if (field.length != 0) {
    filler.record->texts[answer] = field;
    return;
  }
  const std::size_t length = std::strlen(defaultText);
  std::memcpy(filler.bytes + filler.used, defaultText, length + 1);
  filler.Place(answer, length);
}

}  // namespace

DeviceRecord *MakeDeviceRecord(const SmbiosInfo &info) {
  std::size_t room = sizeof defaultVendor + sizeof defaultModel;
  for (std::size_t field = 0; field < kDeviceFieldCount; ++field)
    room += DeviceFieldCapacity(info, field);
  auto *record = static_cast<DeviceRecord *>(std::malloc(sizeof(DeviceRecord) + room));
  if (record == nullptr) return nullptr;
  Filler filler = {record, reinterpret_cast<char *>(record + 1), 0};
  // Each field writes no more than its capacity, so the room left holds it:
  // the exports' own size is the only cut.
  for (std::size_t field = 0; field < kDeviceFieldCount; ++field) {
    filler.Place(field,
                 WriteDeviceField(info, field, filler.bytes + filler.used, VARNET_BUFFER_SIZE));
  }
  constexpr std::size_t kVendorField = FieldOf(&SmbiosInfo::biosVendor);
  constexpr std::size_t kModelField = FieldOf(&SmbiosInfo::systemProductName);
  PlaceAnswer(filler, kVendorAnswer, kVendorField, defaultVendor);
  PlaceAnswer(filler, kModelAnswer, kModelField, defaultModel);
  // The room allowed 3 bytes a unit; most firmware text is ASCII.
  void *fitted = std::realloc(record, sizeof(DeviceRecord) + filler.used);
  return fitted != nullptr ? static_cast<DeviceRecord *>(fitted) : record;
}

}  // namespace varnet

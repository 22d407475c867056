// Any bytes as a raw table: decoding and every answer must stay inside their
// buffers, and each answer must fit 1022 bytes with its NUL; the record the
// exports answer from holds each field as it is written on its own, in an
// allocation of exactly its size.
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "api/device_answer.h"
#include "api/device_record.h"
#include "identity/hardware_ids.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsAnswer(const char *text, std::size_t length) {
  return length <= 1022 && text[length] == '\0' && std::strlen(text) == length;
}

// The identity fields of the same bytes: each an answer, the IDs whole or
// empty, the maker and model trimmed, in a block of exactly their size.
void CheckIdentity(const varnet::SmbiosInfo &info, const std::uint8_t *data, std::size_t size) {
  using namespace varnet;
  HardwareIdParts parts;
  if (!ReadHardwareIdParts(data, size, parts)) return;
  const TableBytes table = {data, size, TableSource::kFirmware};
  IdentityRecord *identity = MakeIdentityRecord(TableIdentity(table, info, parts));
  if (identity == nullptr) return;
  std::size_t used = 0;
  for (std::size_t field = 0; field < kIdentityFieldCount; ++field) {
    const DeviceText &text = identity->texts[field];
    const char *answer = identity->Text(field);
    Check(IsAnswer(answer, text.length));
    const std::size_t number = kComputerMakerField + field;
    if (number >= kVirtualizationField)
      Check(text.length < 16);  // a word
    else if (number >= kFirstHardwareIdField)
      Check(text.length == 0 || text.length == kHardwareIdLength);
    else if (text.length != 0)  // trimmed, unless cut short of the whole text
      Check(answer[0] != ' ' && (text.length >= 1016 || answer[text.length - 1] != ' '));
    used += text.length + 1;
  }
  Check(__sanitizer_get_allocated_size(identity) == sizeof(IdentityRecord) + used);
  std::free(identity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace varnet;
  const SmbiosInfo info(data, size);
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    if (kRecordFields[i].kind != RecordField::Kind::kText) continue;
    char buffer[1023];
    std::memset(buffer, 0x55, sizeof buffer);
    const std::size_t length =
        WriteDeviceAnswer(&(info.*kRecordFields[i].text), defaultModel, buffer, sizeof buffer);
    Check(length != 0 && IsAnswer(buffer, length));
  }
  DeviceRecord *record = MakeDeviceRecord(info);
  if (record == nullptr) return 0;
  for (std::size_t field = 0; field < kDeviceFieldCount; ++field) {
    char buffer[1023];
    const std::size_t length = WriteDeviceField(info, field, buffer, sizeof buffer);
    const DeviceText &text = record->texts[field];
    Check(IsAnswer(buffer, length) && text.length == length &&
          std::memcmp(record->Text(field), buffer, length + 1) == 0);
  }
  Check(record->texts[kVendorAnswer].length != 0 && record->texts[kModelAnswer].length != 0);
  std::size_t used = 0;
  for (const DeviceText &text : record->texts) {
    if (text.offset + text.length + std::size_t{1} > used) used = text.offset + text.length + 1u;
  }
  Check(__sanitizer_get_allocated_size(record) == sizeof(DeviceRecord) + used);
  std::free(record);
  CheckIdentity(info, data, size);
  return 0;
}

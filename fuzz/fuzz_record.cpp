// Any bytes as a raw table: decoding and every answer must stay inside their
// buffers, and each answer must fit 1022 bytes with its NUL.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "api/device_answer.h"
#include "smbios/record_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace varnet;
  const SmbiosInfo info(data, size);
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    if (kRecordFields[i].kind != RecordField::Kind::kText) continue;
    char buffer[1023];
    std::memset(buffer, 0x55, sizeof buffer);
    const std::size_t length =
        WriteDeviceAnswer(&(info.*kRecordFields[i].text), defaultModel, buffer, sizeof buffer);
    if (length == 0 || length > 1022 || buffer[length] != '\0' || std::strlen(buffer) != length)
      __builtin_trap();
  }
  return 0;
}

#define VARNET_BUILDING 1
#include <cstring>

#include "api/device_answer.h"
#include "api/shared_state.h"
#include "api/varnet.h"

namespace varnet {
namespace {

template <std::size_t N>
void CopyPiece(char *to, const char *from) {
  std::memcpy(to, from, N);
}

// `count` bytes, at least 1, in overlapping pieces of constant sizes, which
// compile to plain moves: no call of the C library's memcpy, whose symbol
// a first query would have the dynamic loader look up.
void CopyBytes(char *to, const char *from, std::size_t count) {
  if (count >= 16) {
    for (std::size_t at = 0; at + 16 < count; at += 16) CopyPiece<16>(to + at, from + at);
    CopyPiece<16>(to + count - 16, from + count - 16);
  } else if (count >= 8) {
    CopyPiece<8>(to, from);
    CopyPiece<8>(to + count - 8, from + count - 8);
  } else if (count >= 4) {
    CopyPiece<4>(to, from);
    CopyPiece<4>(to + count - 4, from + count - 4);
  } else {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// The answers are made once, with the record: a query only copies bytes, and
// allocates nothing after the first.
template <std::size_t N>
int CopyText(const TextRecord<N> &record, std::size_t index, char *buffer) {
  const std::size_t length = record.texts[index].length;
  CopyBytes(buffer, record.Text(index), length + 1);
  return static_cast<int>(length);
}

int QueryVendorOrModel(std::size_t answer, const char *defaultText, char *buffer) {
  if (buffer == nullptr) return 0;
  const DeviceRecord *record = AcquireDeviceRecord();
  if (record == nullptr)
    return static_cast<int>(WriteDeviceAnswer(nullptr, defaultText, buffer, VARNET_BUFFER_SIZE));
  return CopyText(*record, answer, buffer);
}

// No record this time: the fields of a record without a table. Out of the
// hot path, whose frame would otherwise hold a whole record.
__attribute__((noinline, cold)) int WriteFieldOfNoTable(std::size_t field, char *buffer) {
  const SmbiosInfo none(nullptr, 0);
  return static_cast<int>(WriteDeviceField(none, field, buffer, VARNET_BUFFER_SIZE));
}

// No identity fields this time: empty, as with no table.
__attribute__((noinline, cold)) int WriteNoIdentity(char *buffer) {
  buffer[0] = '\0';
  return 0;
}

int QueryField(const char *name, char *buffer) {
  const int field = FindDeviceField(name);
  if (field < 0) {
    if (buffer != nullptr) buffer[0] = '\0';
    return -1;
  }
  if (buffer == nullptr) return 0;
  const auto index = static_cast<std::size_t>(field);
  if (index >= kDeviceFieldCount) {
    const IdentityRecord *identity = AcquireIdentityRecord();
    if (identity == nullptr) return WriteNoIdentity(buffer);
    return CopyText(*identity, index - kDeviceFieldCount, buffer);
  }
  if (const DeviceRecord *record = AcquireDeviceRecord()) return CopyText(*record, index, buffer);
  return WriteFieldOfNoTable(index, buffer);
}

}  // namespace
}  // namespace varnet

extern "C" {

VARNET_API int VARNET_CALL GetDeviceVendor(char *buffer) {
  return varnet::QueryVendorOrModel(varnet::kVendorAnswer, varnet::defaultVendor, buffer);
}

VARNET_API int VARNET_CALL GetDeviceModel(char *buffer) {
  return varnet::QueryVendorOrModel(varnet::kModelAnswer, varnet::defaultModel, buffer);
}

VARNET_API int VARNET_CALL GetDeviceField(const char *name, char *buffer) {
  return varnet::QueryField(name, buffer);
}

}  // extern "C"

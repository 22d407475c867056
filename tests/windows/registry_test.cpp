// The registry's copy of the table, as Windows before Vista keeps it, read
// from the real key of this Wine prefix: corpus tables decode to their
// expected records, values that are no table give none, and a query short of
// memory is tried again.
// Usage: registry_test CORPUS_DIR NAME...
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/registry_table.h"
#include "smbios/record_fields.h"
#include "smbios/smbios_info.h"
#include "tests/json_text.h"
#include "tests/record_text.h"

namespace {

using varnet::FirmwareTable;
using varnet::kSmbiosRegistryKey;
using varnet::kSmbiosRegistryValue;
using varnet::RecordField;
using varnet::TableSource;

int passed = 0, failed = 0;

void Check(bool ok, const std::string &what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value as the SMBIOS driver would leave it, of any type.
void WriteValue(DWORD type, const std::string &bytes) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSmbiosRegistryKey, 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    status = RegSetValueExW(key, kSmbiosRegistryValue, 0, type,
                            reinterpret_cast<const BYTE *>(bytes.data()),
                            static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  }
  Check(status == ERROR_SUCCESS, "writing the value");
}

void RemoveValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSmbiosRegistryKey, 0, KEY_SET_VALUE, &key) != 0) return;
  RegDeleteValueW(key, kSmbiosRegistryValue);
  RegCloseKey(key);
}

void RemoveKey() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSmbiosRegistryKey); }

FirmwareTable Read() { return varnet::ReadRegistryTable(kSmbiosRegistryKey, kSmbiosRegistryValue); }

void CheckNoTable(const char *what) {
  const FirmwareTable table = Read();
  Check(table.raw == nullptr && table.size == 0, std::string(what) + ": no bytes");
  Check(table.source == TableSource::kNone, std::string(what) + ": no source");
  Check(table.settled, std::string(what) + ": settled, not asked again");
  std::free(table.raw);
}

std::string UuidHex(const std::uint8_t (&uuid)[16]) {
  char hex[33];
  for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", uuid[i]);
  return hex;
}

// Names each field of the record that differs from the expected one; a
// field the expected record leaves out is expected empty or 0.
std::string Differences(const varnet::SmbiosInfo &info, const nlohmann::json &expected) {
  std::string out;
  for (std::size_t i = 0; i < varnet::kRecordFieldCount; ++i) {
    const RecordField &f = varnet::kRecordFields[i];
    const auto found = expected.find(f.name);
    const bool given = found != expected.end();
    const nlohmann::json number = given ? *found : nlohmann::json(0);
    const std::string text = given && found->is_string() ? found->get<std::string>() : "";
    bool same = true;
    if (f.kind == RecordField::Kind::kNumber) same = number == info.*f.number;
    if (f.kind == RecordField::Kind::kByte) same = number == info.*f.byte;
    if (f.kind == RecordField::Kind::kText)
      same = varnet::testing::Utf16(text) == varnet::testing::U16(info.*f.text);
    if (f.kind == RecordField::Kind::kUuid) same = text == UuidHex(info.systemUuid);
    if (!same) out += std::string(" ") + f.name;
  }
  return out;
}

// Writes `bytes` as the value and reads them back whole, whatever the header
// announces, then decodes them to the expected record.
void CheckTable(const std::string &what, const std::string &bytes, const std::string &json) {
  WriteValue(REG_BINARY, bytes);
  const FirmwareTable table = Read();
  Check(table.source == TableSource::kRegistry && table.settled, what + ": found in the registry");
  Check(table.size == bytes.size() && table.raw != nullptr &&
            std::memcmp(table.raw, bytes.data(), bytes.size()) == 0,
        what + ": the value's bytes, bounded by its size");
  const nlohmann::json expected = varnet::testing::ParseJson(json);
  Check(expected.is_object(), what + ": expected record readable");
  const varnet::SmbiosInfo info(table.raw, table.size);
  Check(Differences(info, expected).empty(),
        what + ": fields differ:" + Differences(info, expected));
  std::free(table.raw);
}

// RegQueryValueExW with call number `failCall` (1 sizes, 2 reads) answering
// `failStatus`.
int queryCalls = 0, failCall = 0;
LONG failStatus = ERROR_SUCCESS;
LONG WINAPI ScriptedQuery(HKEY key, const wchar_t *value, DWORD *reserved, DWORD *type, BYTE *data,
                          DWORD *size) {
  if (++queryCalls == failCall) return failStatus;
  return RegQueryValueExW(key, value, reserved, type, data, size);
}

// The system short of memory at either call is tried again on the next
// query; another error is an answer.
void CheckQueryFailures(const std::string &bytes) {
  struct Case {
    const char *name;
    int call;
    LONG status;
    bool settled;
  } cases[] = {
      {"size call, not enough memory", 1, ERROR_NOT_ENOUGH_MEMORY, false},
      {"size call, out of memory", 1, ERROR_OUTOFMEMORY, false},
      {"read call, not enough memory", 2, ERROR_NOT_ENOUGH_MEMORY, false},
      {"read call, out of memory", 2, ERROR_OUTOFMEMORY, false},
      {"size call, access denied", 1, ERROR_ACCESS_DENIED, true},
      {"read call, access denied", 2, ERROR_ACCESS_DENIED, true},
  };
  WriteValue(REG_BINARY, bytes);
  for (const Case &c : cases) {
    queryCalls = 0;
    failCall = c.call;
    failStatus = c.status;
    const FirmwareTable table =
        varnet::ReadRegistryTable(kSmbiosRegistryKey, kSmbiosRegistryValue, ScriptedQuery);
    Check(table.raw == nullptr && table.source == TableSource::kNone,
          std::string(c.name) + ": no table");
    Check(table.settled == c.settled,
          std::string(c.name) + (c.settled ? ": settled" : ": not settled"));
    Check(table.tableError == static_cast<int>(c.status), std::string(c.name) + ": the reason");
    std::free(table.raw);
  }
}

void SetLength(std::string *bytes, std::uint32_t length) {
  for (int i = 0; i < 4; ++i)
    (*bytes)[static_cast<std::size_t>(4 + i)] = static_cast<char>(length >> (8 * i));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::printf("usage: registry_test CORPUS_DIR NAME...\n");
    return 2;
  }
  const std::string folder = argv[1];
  RemoveKey();
  CheckNoTable("missing key");
  WriteValue(REG_BINARY, std::string(8, '\0'));
  RemoveValue();
  CheckNoTable("missing value");

  const std::string first = ReadFile(folder + "/" + argv[2] + ".rsmb");
  WriteValue(REG_BINARY, first.substr(0, 7));
  CheckNoTable("7 bytes");
  WriteValue(REG_SZ, first);
  CheckNoTable("a table stored as REG_SZ");
  // A header and no structures is a table, with nothing in it but versions.
  CheckTable("8 bytes", std::string("\0\2\4\0\0\0\0\0", 8),
             "{\"smbiosMajorVersion\": 2, \"smbiosMinorVersion\": 4,"
             " \"systemUuid\": \"00000000000000000000000000000000\"}");

  for (int i = 2; i < argc; ++i) {
    const std::string path = folder + "/" + argv[i];
    CheckTable(argv[i], ReadFile(path + ".rsmb"), ReadFile(path + ".expected.json"));
  }
  CheckQueryFailures(first);

  std::string overlong = first;
  SetLength(&overlong, static_cast<std::uint32_t>(first.size() - 8 + 4096));
  CheckTable("header announcing 4096 bytes too many", overlong,
             ReadFile(folder + "/" + argv[2] + ".expected.json"));

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

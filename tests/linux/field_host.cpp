// A host that links libvarnet.so and asks for every field of its expected
// record (a corpus file), and for the source, on the table served to it.
// Usage: field_host EXPECTED.json
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/json_text.h"
#include "tests/uuid_text.h"
#include "varnet.h"

namespace {

int passed = 0, failed = 0;

void Expect(const std::string &name, const std::string &want) {
  char buffer[VARNET_BUFFER_SIZE];
  const int length = GetDeviceField(name.c_str(), buffer);
  const std::string got = length < 0 ? "(unknown)" : std::string(buffer, std::size_t(length));
  if (got == want) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s: \"%s\", expected \"%s\"\n", name.c_str(), got.c_str(), want.c_str());
  }
}

// The field's text as the export gives it, from its value in the record.
std::string Wanted(const std::string &name, const nlohmann::json &value,
                   const nlohmann::json &record) {
  using varnet::testing::ExportBytes;
  using varnet::testing::Utf16;
  if (name == "systemUuid")
    return varnet::testing::UuidFromStoredHex(value.get<std::string>(),
                                              record.value("smbiosMajorVersion", 0),
                                              record.value("smbiosMinorVersion", 0));
  if (value.is_string())
    return ExportBytes(Utf16(varnet::testing::AsAnswered(name, value).get<std::string>()));
  return std::to_string(value.get<int>());
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return std::puts("usage: field_host EXPECTED.json"), 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json record = varnet::testing::ParseJson(text.str());
  if (!record.is_object() || record.size() != 31) return std::printf("FAILED: %s\n", argv[1]), 1;
  for (const auto &[name, value] : record.items()) Expect(name, Wanted(name, value, record));
  Expect("source", "table");
  std::printf("%s: %d passed, %d failed\n", argv[1], passed, failed);
  return failed ? 1 : 0;
}

// Every real table of the shared corpus must decode to its expected record.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "smbios/record_fields.h"
#include "tests/json_text.h"
#include "tests/record_text.h"

namespace varnet::testing {
namespace {

// Binary mode keeps the table's bytes as they are. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns the names without the suffix, since a table and its expected record share the stem. A
// folder that cannot be opened gives an empty list, which the test treats as no corpus.
std::vector<std::string> TableNames(const std::string &folder) {
  std::vector<std::string> names;
  if (DIR *dir = opendir(folder.c_str())) {
    while (const dirent *entry = readdir(dir)) {
      const std::string name = entry->d_name;
      const std::string suffix = ".rsmb";
      // The length test keeps the subtraction from wrapping and drops a file named just .rsmb.
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        names.push_back(name.substr(0, name.size() - suffix.size()));
    }
    closedir(dir);
  }
  // readdir promises no order; sorting makes failures come in the same order on each run.
  std::sort(names.begin(), names.end());
  return names;
}

std::string UuidHex(const std::uint8_t (&uuid)[16]) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Bytes go out in stored order, with no swapping of the UUID's leading fields: 0xA0 then 0xA1
  // gives a0a1.
  for (std::uint8_t b : uuid) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

// Names each field that differs, with both values.
std::string Differences(const SmbiosInfo &info, const nlohmann::json &expected) {
  std::ostringstream out;
  for (std::size_t i = 0; i < kRecordFieldCount; ++i) {
    const RecordField &f = kRecordFields[i];
    const auto found = expected.find(f.name);
    if (found == expected.end()) {
      out << f.name << ": missing from the expected record\n";
      continue;
    }
    const nlohmann::json &want = *found;
    switch (f.kind) {
      case RecordField::Kind::kNumber:
        if (want != info.*f.number)
          out << f.name << ": " << info.*f.number << " != " << want << "\n";
        break;
      case RecordField::Kind::kByte:
        if (want != info.*f.byte)
          out << f.name << ": " << int{info.*f.byte} << " != " << want << "\n";
        break;
      case RecordField::Kind::kText:
        // The type is checked first because get<std::string>() throws on a JSON value that is not
        // a string. The comparison is by UTF-16 units; Ascii serves the message alone.
        if (!want.is_string() || Utf16(want.get<std::string>()) != U16(info.*f.text))
          out << f.name << ": \"" << Ascii(info.*f.text) << "\" differs\n";
        break;
      case RecordField::Kind::kUuid:
        if (want != UuidHex(info.systemUuid))
          out << f.name << ": " << UuidHex(info.systemUuid) << " differs\n";
        break;
    }
  }
  return out.str();
}

TEST(Corpus, EveryTableDecodesToItsExpectedRecord) {
  const std::string folder = VARNET_CORPUS_DIR;
  const std::vector<std::string> names = TableNames(folder);
  if (names.empty()) {
    // Without tables the test is skipped, but it fails where CI is set, so that a missing corpus
    // cannot go unnoticed there.
    if (std::getenv("CI")) FAIL() << "no corpus tables in " << folder;
    GTEST_SKIP() << "no corpus tables in " << folder << "; conformance not checked";
  }
  for (const std::string &name : names) {
    const std::string raw = ReadFile(folder + "/" + name + ".rsmb");
    const nlohmann::json expected = ParseJson(ReadFile(folder + "/" + name + ".expected.json"));
    ASSERT_TRUE(expected.is_object()) << name;
    const SmbiosInfo info(reinterpret_cast<const std::uint8_t *>(raw.data()), raw.size());
    EXPECT_EQ(Differences(info, expected), "") << name;
  }
  // A floor, so that tables lost from the folder are noticed; adding some needs no change here.
  EXPECT_GE(names.size(), 29u);
}

}  // namespace
}  // namespace varnet::testing

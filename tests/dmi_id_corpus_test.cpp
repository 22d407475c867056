// Every real table of the shared corpus, as the Linux kernel would publish it
// in /sys/class/dmi/id, read back by the id-files reader: the record must say
// what those files say, and, where none of the kernel's corners apply, what
// the raw table says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/device_answer.h"
#include "platform/linux/dmi_id.h"
#include "platform/platform.h"
#include "tests/kernel_id_files.h"
#include "tests/record_text.h"

namespace varnet::testing {
namespace {

using Files = std::map<std::string, std::string>;

// A file that cannot be opened gives no bytes rather than an error; the test's size check then
// stops on it.
Bytes ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  return Bytes(text.begin(), text.end());
}

// Gives the names without ".rsmb", sorted because a directory is listed in no particular order.
// The folder must exist, since the iterator throws on a missing one.
std::vector<std::string> TableNames(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".rsmb") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file's text without its newline; null when there is no such file.
const std::string *Text(const Files &files, const std::string &name, std::string *text) {
  const auto found = files.find(name);
  // A missing file leaves *text as it was, so a caller that reuses one string must look at the
  // returned pointer before the text.
  if (found == files.end()) return nullptr;
  *text = found->second.substr(0, found->second.size() - 1);
  return text;
}

// Puts the expected bytes in the same UTF-16 form as the record's fields, so the two can be
// compared directly.
std::u16string Converted(const std::string &bytes) {
  WideText field;
  ConvertNarrowText(bytes.data(), bytes.size(), field);
  return U16(field);
}

// The text expected in the record: "1.4" gives "1.04" with "%u.%02u" and "1.4" with "%u.%u". A
// missing file keeps both numbers at 255 and so expects "255.255". Text that does not parse
// returns words no release can equal, which shows up as a difference.
std::string Release(const Files &files, const char *name, const char *format) {
  std::string text;
  unsigned major = 255, minor = 255;
  if (Text(files, name, &text) && std::sscanf(text.c_str(), "%u.%u", &major, &minor) != 2)
    return "unreadable file " + text;
  char out[16];
  std::snprintf(out, sizeof out, format, major, minor);
  return out;
}

// The UUID's bytes, read as 2.6 or later (the first three fields swapped).
std::vector<std::uint8_t> Uuid(const Files &files) {
  std::vector<std::uint8_t> bytes(16);
  std::string text;
  if (!Text(files, "product_uuid", &text)) return bytes;
  // Without hyphens, byte i is the two digits at 2 * i.
  text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
  // Where each byte of the text belongs in the record: "00112233-4455-6677-..." is stored as 33 22
  // 11 00 55 44 77 66, and the last eight bytes keep their places.
  const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 16; ++i)
    bytes[static_cast<std::size_t>(order[i])] = static_cast<std::uint8_t>(
        std::stoul(text.substr(2 * static_cast<std::size_t>(i), 2), nullptr, 16));
  return bytes;
}

// Names each field of the record that is not what the files say.
std::string Differences(const SmbiosInfo &info, const Files &files) {
  // Collects one line per mismatch, so an empty result means equality and a failed expectation
  // prints every field that differs.
  std::ostringstream out;
  std::string text;
  for (std::size_t i = 0; i < kIdTextFileCount; ++i) {
    const IdTextFile &f = kIdTextFiles[i];
    // A missing file must leave its field empty, just as a file holding only a newline does.
    const std::u16string want = Text(files, f.name, &text) ? Converted(text) : u"";
    if (U16(info.*f.field) != want) out << f.name << ": \"" << Ascii(info.*f.field) << "\"\n";
  }
  const int chassis = Text(files, "chassis_type", &text) ? std::stoi(text) : 0;
  if (info.chassisType != chassis) out << "chassis_type: " << int{info.chassisType} << "\n";
  if (Ascii(info.biosRelease) != Release(files, "bios_release", "%u.%02u"))
    out << "bios_release: " << Ascii(info.biosRelease) << "\n";
  if (Ascii(info.ecFirmwareRelease) != Release(files, "ec_firmware_release", "%u.%u"))
    out << "ec_firmware_release: " << Ascii(info.ecFirmwareRelease) << "\n";
  if (std::vector<std::uint8_t>(info.systemUuid, info.systemUuid + 16) != Uuid(files))
    out << "product_uuid differs\n";
  // The test reads the folder with no known version, so the record must not claim one.
  if (info.smbiosMajorVersion != 0 || info.smbiosMinorVersion != 0) out << "a version\n";
  return out.str();
}

// Where a type has one structure, its text is not only spaces and the
// files' UUID order is the table's, the id files give the raw table's values.
std::string DifferencesFromTable(const SmbiosInfo &fromFiles, const Bytes &raw) {
  const SmbiosInfo table(raw.data(), raw.size());
  std::ostringstream out;
  for (std::size_t i = 0; i < kIdTextFileCount; ++i) {
    const IdTextFile &f = kIdTextFiles[i];
    const std::u16string want = U16(table.*f.field);
    // An empty string does not count as blank: a text the table lacks must be empty in the files'
    // record too.
    const bool blank = !want.empty() && want.find_first_not_of(u' ') == std::u16string::npos;
    if (StructureCount(raw, f.type) == 1 && !blank && U16(fromFiles.*f.field) != want)
      out << f.name << ": \"" << Ascii(fromFiles.*f.field) << "\"\n";
  }
  // The top bit of the table's byte is not part of the type: 0x83 is compared as 3.
  if (StructureCount(raw, 3) == 1 && fromFiles.chassisType != (table.chassisType & 0x7F))
    out << "chassis_type: " << int{fromFiles.chassisType} << "\n";
  // Bytes 1 and 2 of the raw table are its major and minor version: 2.5 is left out, while 2.6 and
  // 3.0 are compared. The caller has checked that these bytes exist.
  const bool ordered = raw[1] > 2 || (raw[1] == 2 && raw[2] >= 6);
  // A UUID made only of 00 and FF bytes counts as unset and is not compared.
  const bool uuidSet = std::any_of(table.systemUuid, table.systemUuid + 16,
                                   [](std::uint8_t b) { return b != 0 && b != 0xFF; });
  if (StructureCount(raw, 1) == 1 && ordered && uuidSet &&
      std::memcmp(fromFiles.systemUuid, table.systemUuid, 16) != 0)
    out << "product_uuid differs\n";
  return out.str();
}

std::string Answer(const WideText &field, const char *defaultText) {
  char buffer[1023];
  const std::size_t length = WriteDeviceAnswer(&field, defaultText, buffer, sizeof buffer);
  return std::string(buffer, length);
}

TEST(IdFilesCorpus, EveryTableReadsBackAsItsIdFilesSay) {
  const std::string corpus = VARNET_CORPUS_DIR;
  // The folder is checked first so that a missing corpus gives an empty list, not an exception.
  const std::vector<std::string> names =
      std::filesystem::is_directory(corpus) ? TableNames(corpus) : std::vector<std::string>{};
  if (names.empty()) {
    // A missing corpus fails under CI, where a skip could go unnoticed, but only skips elsewhere.
    if (std::getenv("CI")) FAIL() << "no corpus tables in " << corpus;
    GTEST_SKIP() << "no corpus tables in " << corpus << "; the id files not checked";
  }
  char pattern[] = "/tmp/varnet-id-corpus-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  for (const std::string &name : names) {
    const Bytes raw = ReadBytes(corpus + "/" + name + ".rsmb");
    ASSERT_GE(raw.size(), 8u) << name;
    const std::string folder = std::string(pattern) + "/" + name;
    // Each table gets its own folder, so a file that one table lacks cannot be supplied by
    // another.
    std::filesystem::create_directory(folder);
    const Files files = KernelIdFiles(raw);
    // Each stream is a temporary, closed at the end of its statement, so the contents are on disk
    // before the reader opens them.
    for (const auto &[file, content] : files) std::ofstream(folder + "/" + file) << content;

    const FirmwareTable table = ReadDmiIdTable(folder.c_str(), {}, false);
    ASSERT_NE(table.raw, nullptr) << name;
    EXPECT_EQ(table.source, TableSource::kIdFiles) << name;
    const SmbiosInfo info(table.raw, table.size);
    // The table is the caller's to free; the record is still used after this, so it must not point
    // into it.
    std::free(table.raw);
    EXPECT_EQ(Differences(info, files), "") << name;
    EXPECT_EQ(DifferencesFromTable(info, raw), "") << name;

    // The exports answer the files' bytes: valid UTF-8 in every corpus table.
    std::string vendor, model;
    const std::string wantVendor =
        Text(files, "bios_vendor", &vendor) && !vendor.empty() ? vendor : defaultVendor;
    const std::string wantModel =
        Text(files, "product_name", &model) && !model.empty() ? model : defaultModel;
    EXPECT_EQ(Answer(info.biosVendor, defaultVendor), wantVendor) << name;
    EXPECT_EQ(Answer(info.systemProductName, defaultModel), wantModel) << name;
  }
  std::filesystem::remove_all(pattern);
  EXPECT_GE(names.size(), 29u);
}

}  // namespace
}  // namespace varnet::testing

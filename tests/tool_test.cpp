// varnet-query as people run it: each saved-table format, JSON equal to the
// expected record for every corpus table, the errors and their exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/case_name.h"
#include "tests/flat_json.h"
#include "tests/table_builder.h"

namespace varnet::testing {
namespace {

struct ToolRun {
  int status;
  std::string output;  // stdout and stderr together
};

ToolRun RunTool(const std::string &arguments) {
  const std::string command = std::string("'") + VARNET_QUERY + "' " + arguments + " 2>&1";
  ToolRun run{-1, ""};
  std::FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quote(const std::string &path) { return "'" + path + "'"; }

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string &path, const Bytes &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct ManifestRow {
  std::string name, original, format;
};

std::vector<ManifestRow> Manifest() {
  std::vector<ManifestRow> rows;
  std::istringstream lines(ReadFile(std::string(VARNET_CORPUS_DIR) + "/MANIFEST.tsv"));
  std::string line;
  std::getline(lines, line);  // column names
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    if (cells.size() >= 7) rows.push_back({cells[0], cells[5], cells[6]});
  }
  return rows;
}

TEST(Tool, EveryOriginalFormatGivesTheExpectedRecord) {
  const std::vector<ManifestRow> rows = Manifest();
  if (rows.empty()) {
    if (std::getenv("CI")) FAIL() << "no corpus manifest in " << VARNET_CORPUS_DIR;
    GTEST_SKIP() << "no corpus in " << VARNET_CORPUS_DIR << "; formats not checked";
  }
  for (const ManifestRow &row : rows) {
    std::string path = std::string(VARNET_CORPUS_DIR) + "/" + row.original;
    // Files beside their entry point stand for a Linux tables folder.
    if (row.format.find("entry point file") != std::string::npos) path.resize(path.rfind('/'));
    const ToolRun run = RunTool("--table " + Quote(path) + " --json");
    ASSERT_EQ(run.status, 0) << row.name << ": " << run.output;
    std::map<std::string, JsonValue> got, want;
    ASSERT_TRUE(ParseFlatJson(run.output, &got)) << row.name << ": " << run.output;
    ASSERT_TRUE(ParseFlatJson(
        ReadFile(std::string(VARNET_CORPUS_DIR) + "/" + row.name + ".expected.json"), &want));
    for (const auto &[field, value] : want) {
      EXPECT_EQ(got[field].text, value.text) << row.name << " " << field;
      EXPECT_EQ(got[field].number, value.number) << row.name << " " << field;
    }
    const std::u16string vendor = want["biosVendor"].text, model = want["systemProductName"].text;
    EXPECT_EQ(got["vendorAnswer"].text, vendor.empty() ? u"UNKNOWN" : vendor) << row.name;
    EXPECT_EQ(got["modelAnswer"].text, model.empty() ? u"PC" : model) << row.name;
  }
}

TEST(Tool, RawSampleDecodesAndFormatCanBeForced) {
  const std::string sample = Quote(VARNET_SAMPLE_TABLE);
  const ToolRun run = RunTool("--table " + sample);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("systemProductName: \"Kestrel K14 Caf\xC3\xA9\"\n"), std::string::npos);
  EXPECT_NE(run.output.find("smbiosMinorVersion: 4\n"), std::string::npos);
  // Read as a bare stream, the raw header is taken for a structure of length 3.
  const ToolRun bare = RunTool("--table " + sample + " --format bare");
  EXPECT_EQ(bare.status, 1);
  EXPECT_NE(bare.output.find("holds no SMBIOS structure"), std::string::npos) << bare.output;
}

struct ErrorCase {
  const char *name;
  std::string arguments;
  int status;
  std::string message;  // part of what it must say
};

class ToolErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ToolErrors, ExitWithTheirStatusAndSayWhy) {
  const ToolRun run = RunTool(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolErrors,
    ::testing::Values(
        ErrorCase{"UnknownOption", "--bogus", 2, "usage:"},
        ErrorCase{"TableWithoutPath", "--table", 2, "usage:"},
        ErrorCase{"JsonAlone", "--json", 2, "usage:"},
        ErrorCase{"FormatWithoutTable", "--format raw", 2, "usage:"},
        ErrorCase{"UnknownFormat", "--table x --format zip", 2, "usage:"},
        ErrorCase{"RecordAndTable", "--record --table x", 2, "usage:"},
        ErrorCase{"MissingFile", "--table /nonexistent/t.rsmb", 1,
                  "/nonexistent/t.rsmb: No such file"},
        ErrorCase{"EmptyFile", "--table /dev/null", 1, "/dev/null: holds no SMBIOS structure"},
        ErrorCase{"FolderWithoutTables", "--table /tmp", 1, "/tmp: no readable DMI file"},
        ErrorCase{"DumpWithoutEntryPoint", "--table /dev/null --format dump-bin", 1,
                  "not a dmidecode dump"},
        ErrorCase{"Help", "--help", 0, "--table PATH"},
        ErrorCase{"Version", "--version", 0, "varnet-query 1."}),
    CaseName());

TEST(Tool, CorruptTablesPrintWhatDecoded) {
  const std::string sample = ReadFile(VARNET_SAMPLE_TABLE);
  const std::string cut = ::testing::TempDir() + "varnet-cut.rsmb";
  // Cut inside the system structure: the BIOS texts remain.
  WriteFile(cut, Bytes(sample.begin(), sample.begin() + 80));
  const ToolRun run = RunTool("--table " + Quote(cut) + " --format raw");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("biosVendor: \"Kestrel Firmware\""), std::string::npos);
  std::remove(cut.c_str());
}

TEST(Tool, HeaderAnnouncingNoStructuresHoldsNone) {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}}), {"Model"});
  const std::string path = ::testing::TempDir() + "varnet-empty-length.rsmb";
  WriteFile(path, t.RawWithLength(0));
  const ToolRun run = RunTool("--table " + Quote(path) + " --format raw");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("holds no SMBIOS structure"), std::string::npos) << run.output;
  std::remove(path.c_str());
}

TEST(Tool, TextOutputMakesOddCharactersVisible) {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}, {0x06, 2}}), {"Tab\there  ", "q\"\\\x7F"});
  const std::string path = ::testing::TempDir() + "varnet-odd.rsmb";
  WriteFile(path, t.Raw());
  const ToolRun run = RunTool("--table " + Quote(path));
  EXPECT_NE(run.output.find("systemProductName: \"Tab\\u0009here  \"\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("systemVersion: \"q\\\"\\\\\\u007f\"\n"), std::string::npos)
      << run.output;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace varnet::testing

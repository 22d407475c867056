// varnet-query as people run it: each saved-table format, JSON equal to the
// expected record for every corpus table, damaged tables, the coded fields
// as dmidecode shows them, argument errors, hostile files and outputs, the
// kernel's id files for a table, and loading the library once installed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/case_name.h"
#include "tests/json_text.h"
#include "tests/table_builder.h"
#include "tests/uuid_text.h"

namespace varnet::testing {
namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// One shell word.
std::string Quote(const std::string &text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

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

// Runs a shell command line; a hang shows as status 124 after 20 seconds.
ToolRun RunCommand(const std::string &command) {
  ToolRun run{-1, "", ""};
  std::string errors = ::testing::TempDir() + "varnet-tool-stderr-XXXXXX";
  const int fd = mkstemp(&errors[0]);  // ctest runs the cases side by side
  if (fd < 0) return run;
  close(fd);
  std::FILE *pipe = popen(("timeout 20 " + command + " 2>" + Quote(errors)).c_str(), "r");
  if (pipe != nullptr) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errors);
  }
  std::remove(errors.c_str());
  return run;
}

// The shell words that start the tool at `path`: under the emulator when the
// tool is built for another machine.
std::string ToolAt(const std::string &path) {
  const std::string prefix = VARNET_RUN_PREFIX;
  return (prefix.empty() ? "" : prefix + " ") + Quote(path);
}

// `arguments` is shell text: quote paths, and redirect stdout if needed.
ToolRun RunTool(const std::string &arguments) {
  return RunCommand(ToolAt(VARNET_QUERY) + " " + arguments);
}

std::string Field(const std::string &text, const std::string &name) {
  const std::size_t at = text.find("\n" + name + ": ");
  if (at == std::string::npos) return "(no " + name + ")";
  const std::size_t from = at + name.size() + 3;
  return text.substr(from, text.find('\n', from) - from);
}

// A fresh folder under the test's temporary folder, emptied at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "varnet-tool-XXXXXX";
    path_ = mkdtemp(&pattern[0]) ? pattern : std::string();
  }
  ~TempFolder() { std::system(("rm -rf " + Quote(path_)).c_str()); }
  std::string operator/(const std::string &name) const { return path_ + "/" + name; }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

// A 32-bit ("_SM_") entry point file, as the kernel exposes it.
Bytes EntryPoint(std::uint8_t major, std::uint8_t minor) {
  Bytes ep = {'_', 'S', 'M', '_', 0, 0x1F, major, minor};
  ep.resize(0x1F);
  return ep;
}

Bytes SystemWithUuid(const Bytes &uuid) {
  Bytes fields = Fields(0x1B, {{0x05, 1}});
  std::copy(uuid.begin(), uuid.end(), fields.begin() + 4);
  return fields;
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

std::vector<ManifestRow> ManifestOrSkip() {
  std::vector<ManifestRow> rows = Manifest();
  if (rows.empty() && std::getenv("CI"))
    ADD_FAILURE() << "no corpus manifest in " << VARNET_CORPUS_DIR;
  return rows;
}

// The corpus keeps the UUID as its 16 stored bytes in hex; JSON gives the
// UUID or null, and why there is none in systemUuidNote.
std::pair<nlohmann::json, nlohmann::json> UuidInJson(const std::string &hex, int major, int minor) {
  if (hex == std::string(32, 'f')) return {nullptr, "not present"};
  if (hex == std::string(32, '0')) return {nullptr, "not settable"};
  return {UuidFromStoredHex(hex, major, minor), nullptr};
}

// The table in its raw layout and as its source had it; files beside their
// entry point stand for a Linux tables folder, given as the folder and as its
// DMI file.
std::vector<std::string> TablePaths(const ManifestRow &row) {
  const std::string raw = std::string(VARNET_CORPUS_DIR) + "/" + row.name + ".rsmb";
  const std::string path = std::string(VARNET_CORPUS_DIR) + "/" + row.original;
  if (row.format.find("entry point file") == std::string::npos) return {raw, path};
  return {raw, path.substr(0, path.rfind('/')), path};
}

TEST(Tool, EveryCorpusFileInEachFormatGivesTheExpectedRecord) {
  const std::vector<ManifestRow> rows = ManifestOrSkip();
  if (rows.empty()) GTEST_SKIP() << "no corpus in " << VARNET_CORPUS_DIR;
  for (const ManifestRow &row : rows) {
    const nlohmann::json want =
        ParseJson(ReadFile(std::string(VARNET_CORPUS_DIR) + "/" + row.name + ".expected.json"));
    ASSERT_TRUE(want.is_object()) << row.name;
    for (const std::string &path : TablePaths(row)) {
      const ToolRun run = RunTool("--table " + Quote(path) + " --json");
      ASSERT_EQ(run.status, 0) << path << ": " << run.err;
      const nlohmann::json got = ParseJson(run.out);
      ASSERT_TRUE(got.is_object()) << path << ": " << run.out;
      for (const auto &[field, value] : want.items()) {
        if (field == "systemUuid") {
          const auto [uuid, note] =
              UuidInJson(value.get<std::string>(), want.value("smbiosMajorVersion", -1),
                         want.value("smbiosMinorVersion", -1));
          EXPECT_EQ(got[field], uuid) << path;
          EXPECT_EQ(got["systemUuidNote"], note) << path;
        } else {
          EXPECT_EQ(got[field], AsAnswered(field, value)) << path << " " << field;
        }
      }
      const std::string vendor = want.value("biosVendor", ""),
                        model = want.value("systemProductName", "");
      EXPECT_EQ(got["vendorAnswer"], vendor.empty() ? "UNKNOWN" : vendor) << path;
      EXPECT_EQ(got["modelAnswer"], model.empty() ? "PC" : model) << path;
    }
  }
}

std::string Lower(std::string text) {
  for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string FirstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

// dmidecode as the reference for the UUID and the chassis type's name and
// lock, on every dmidecode dump of the corpus.
TEST(Tool, CodedFieldsReadAsDmidecodeShowsThem) {
  if (RunCommand("dmidecode --version").status != 0) {
    if (std::getenv("CI")) FAIL() << "needs dmidecode (Debian package dmidecode)";
    GTEST_SKIP() << "needs dmidecode";
  }
  int dumps = 0;
  for (const ManifestRow &row : ManifestOrSkip()) {
    if (row.format.find("dump-bin") == std::string::npos) continue;
    ++dumps;
    const std::string dump = Quote(std::string(VARNET_CORPUS_DIR) + "/" + row.original);
    const std::string ours = "\n" + RunTool("--table " + dump).out;
    const std::string uuid =
        FirstLine(RunCommand("dmidecode -q --from-dump " + dump + " -s system-uuid").out);
    if (!uuid.empty()) {
      EXPECT_EQ(Field(ours, "systemUuid"), Lower(uuid)) << row.name;
    }
    const std::string chassis = RunCommand("dmidecode -q --from-dump " + dump + " -t 3").out;
    const std::string type = Field(chassis, "\tType"), lock = Field(chassis, "\tLock");
    if (type.find("(no") == 0) continue;  // no chassis structure
    const std::string shown = Field(ours, "chassisType");
    EXPECT_NE(shown.find("(" + type), std::string::npos) << row.name << ": " << shown;
    EXPECT_EQ(shown.find(", locked)") != std::string::npos, lock == "Present")
        << row.name << ": " << shown;
  }
  if (dumps == 0) GTEST_SKIP() << "no dmidecode dumps in the corpus";
}

// --field gives each field as the export does, from the same record that
// --json shows: the same texts (unquoted), numbers and UUID; with --json an
// object of that one field, valued as in the record. --list-fields names
// them all: every field of the record, the source and the identity fields,
// whose hardware IDs --json lists as hardwareIds; a saved table's sources
// are the firmware's table.
TEST(Tool, FieldAgreesWithTheRecord) {
  const std::string sample = Quote(VARNET_SAMPLE_TABLE);
  const nlohmann::json record = ParseJson(RunTool("--table " + sample + " --json").out);
  ASSERT_TRUE(record.is_object());
  const ToolRun list = RunTool("--list-fields");
  EXPECT_EQ(list.status, 0) << list.err;
  std::istringstream names(list.out);
  std::vector<std::string> listed;
  for (std::string name; std::getline(names, name);) listed.push_back(name);
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "source"), 1);
  EXPECT_EQ(listed.back(), "identitySource");
  EXPECT_EQ(ParseJson(RunTool("--list-fields --json").out), nlohmann::json(listed));
  ASSERT_EQ(record["hardwareIds"].size(), 15u);
  for (const std::string &name : listed) {
    if (name == "source" || name == "identitySource") continue;  // the machine's, below
    const bool id = name.rfind("hardwareId", 0) == 0;
    ASSERT_TRUE(id || record.contains(name)) << name;
    const nlohmann::json &value =
        id ? record["hardwareIds"][std::stoi(name.substr(10))] : record[name];
    const std::string want = value.is_string() ? value.get<std::string>() : value.dump();
    const ToolRun run = RunTool("--table " + sample + " --field " + name);
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, want + "\n") << name;
    const nlohmann::json one =
        ParseJson(RunTool("--table " + sample + " --field " + name + " --json").out);
    EXPECT_EQ(one, nlohmann::json({{name, value}})) << name;
  }
  for (const auto &[name, value] : record.items()) {
    const bool extra = name == "chassisTypeName" || name == "chassisLocked" ||
                       name == "systemUuidNote" || name == "hardwareIds" || name == "table" ||
                       name.find("Answer") != name.npos;
    EXPECT_TRUE(extra || std::count(listed.begin(), listed.end(), name) == 1) << name;
  }
  EXPECT_EQ(RunTool("--table " + sample + " --field source").out, "table\n");
  EXPECT_EQ(RunTool("--table " + sample + " --field identitySource").out, "table\n");
  EXPECT_EQ(ParseJson(RunTool("--table " + sample + " --field source --json").out),
            nlohmann::json({{"source", "table"}}));
}

// Several --field: one line each in the order asked, each the line that
// --field alone gives (an empty field keeps its line); with --json one
// object of them, in that order.
TEST(Tool, SeveralFieldsAnswerInTheOrderAsked) {
  const std::string sample = "--table " + Quote(VARNET_SAMPLE_TABLE);
  const std::vector<std::vector<std::string>> asks = {
      {"systemProductName", "chassisType", "hardwareId14"},
      {"hardwareId14", "source", "systemUuid", "biosVendor"},
      {"oemString4", "systemFamily", "systemSerialNumber"}};
  for (const std::vector<std::string> &names : asks) {
    std::string arguments, lines, object = "{";
    for (const std::string &name : names) {
      arguments += " --field " + name;
      lines += RunTool(sample + " --field " + name).out;
      const std::string one = RunTool(sample + " --field " + name + " --json").out;
      ASSERT_GT(one.size(), 3u) << name;
      object += (object.size() > 1 ? ", " : "") + one.substr(1, one.size() - 3);
    }
    const ToolRun run = RunTool(sample + arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, lines) << arguments;
    EXPECT_EQ(RunTool(sample + arguments + " --json").out, object + "}\n") << arguments;
  }
}

// Several --table with --json: an array in the order given, each object
// the one that table alone gives, with its path, for the record, for fields
// and for the hardware IDs; a table that cannot be read is its path and the
// error, and the run exits 1. A path of any bytes stays valid JSON.
TEST(Tool, SeveralTablesGiveAJsonArrayInOrder) {
  TempFolder folder;
  const std::string odd = folder / "odd \"\xff\x01.rsmb";
  const std::string oddShown = folder / "odd \"\xEF\xBF\xBD\x01.rsmb";
  const std::string small = folder / "small.rsmb", missing = folder / "missing.rsmb";
  const std::string sample = ReadFile(VARNET_SAMPLE_TABLE);
  WriteFile(odd, Bytes(sample.begin(), sample.end()));
  WriteFile(small, TableBuilder().Add(1, Fields(0x08, {{0x04, 1}}), {"Acme"}).Raw());
  const std::vector<std::pair<std::string, std::string>> tables = {
      {small, small},
      {odd, oddShown},
      {missing, missing},
      {VARNET_SAMPLE_TABLE, VARNET_SAMPLE_TABLE}};
  std::string arguments;
  for (const auto &table : tables) arguments += " --table " + Quote(table.first);
  for (const std::string asked : {"", " --field systemFamily --field hardwareId0", " --hwids"}) {
    const ToolRun run = RunTool(arguments + asked + " --json");
    EXPECT_EQ(run.status, 1) << asked;
    EXPECT_NE(run.err.find("missing.rsmb"), std::string::npos) << run.err;
    const nlohmann::json got = ParseJson(run.out);
    ASSERT_TRUE(got.is_array()) << asked << ": " << run.out;
    ASSERT_EQ(got.size(), tables.size()) << asked;
    for (std::size_t i = 0; i < tables.size(); ++i) {
      const auto &[path, shown] = tables[i];
      if (path == missing) {
        EXPECT_EQ(got[i]["table"], missing);
        EXPECT_NE(got[i].value("error", "").find("no such file"), std::string::npos) << got[i];
        continue;
      }
      nlohmann::json alone = ParseJson(RunTool("--table " + Quote(path) + asked + " --json").out);
      ASSERT_TRUE(alone.is_object()) << path << asked;
      EXPECT_EQ(alone.contains("table"), asked.find("--field") == std::string::npos) << asked;
      alone["table"] = shown;
      EXPECT_EQ(got[i], alone) << path << asked;
      if (asked.find("--field") == std::string::npos) {
        EXPECT_EQ(got[i]["source"], "table");
      }
    }
  }
}

// One line of comma-separated cells as RFC 4180 reads it; `rest` gets what
// follows the line.
std::vector<std::string> CsvLine(const std::string &text, std::string *rest) {
  std::vector<std::string> cells(1);
  std::size_t at = 0;
  for (bool quoted = false; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted && c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
      cells.back() += '"', ++at;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      cells.emplace_back();
    } else if (!quoted && c == '\n') {
      break;
    } else {
      cells.back() += c;
    }
  }
  *rest = at < text.size() ? text.substr(at + 1) : "";
  return cells;
}

struct CellCase {
  const char *name;
  std::string text;  // the system product name
  std::string csv;   // its cell
  std::string tsv;
};

class ToolCells : public ::testing::TestWithParam<CellCase> {};

// --csv quotes a cell as RFC 4180 says, and a cell that starts or ends with
// a space, and no other; --tsv writes what a TSV cell cannot hold as an
// escape. A line is the table's path, then the fields in the order asked.
TEST_P(ToolCells, QuoteOrEscapeOnlyWhatNeedsIt) {
  TempFolder folder;
  const std::string path = folder / "cells.rsmb";
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x04, 1}, {0x05, 2}}), {"Acme", GetParam().text});
  WriteFile(path, t.Raw());
  const std::string fields = " --field systemProductName --field systemManufacturer";
  const ToolRun csv = RunTool("--table " + Quote(path) + fields + " --csv");
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, "table,systemProductName,systemManufacturer\n" + path + "," + GetParam().csv +
                         ",Acme\n");
  const ToolRun tsv = RunTool("--table " + Quote(path) + fields + " --tsv");
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out, "table\tsystemProductName\tsystemManufacturer\n" + path + "\t" +
                         GetParam().tsv + "\tAcme\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCells,
    ::testing::Values(CellCase{"Plain", "Kestrel K14 Caf\xC3\xA9", "Kestrel K14 Caf\xC3\xA9",
                               "Kestrel K14 Caf\xC3\xA9"},
                      CellCase{"InnerSpaceTabAndBackslash", "K14 a\tb\\c", "K14 a\tb\\c",
                               "K14 a\\tb\\\\c"},
                      CellCase{"Comma", "K14, rev B", "\"K14, rev B\"", "K14, rev B"},
                      CellCase{"Quote", "K14 \"Pro\"", "\"K14 \"\"Pro\"\"\"", "K14 \"Pro\""},
                      CellCase{"CrLf", "K14\r\nPro", "\"K14\r\nPro\"", "K14\\r\\nPro"},
                      CellCase{"LineFeed", "K14\nPro", "\"K14\nPro\"", "K14\\nPro"},
                      CellCase{"CarriageReturn", "K14\rPro", "\"K14\rPro\"", "K14\\rPro"},
                      CellCase{"LeadingSpace", " K14", "\" K14\"", " K14"},
                      CellCase{"TrailingSpace", "K14 ", "\"K14 \"", "K14 "}),
    CaseName());

// Several tables, a device tree among them, with --csv and no --field: a
// header of "table" and every field --list-fields names, then one line a
// table that can be read, in order, each cell the value --json gives (a
// UUID that JSON gives as null empty, as GetDeviceField gives it); a
// file that cannot be read has no line, is named on stderr, and the run
// exits 1. The machine's own line has no path.
TEST(Tool, CsvGivesALineATableWithEveryField) {
  TempFolder folder;
  const std::string missing = folder / "missing.rsmb", small = folder / "small.rsmb";
  WriteFile(small, TableBuilder().Add(1, Fields(0x08, {{0x04, 1}}), {"Acme, Inc."}).Raw());
  const std::string tree = std::string(VARNET_TREE_CORPUS_DIR) + "/no-model.dtb";
  std::vector<std::string> tables = {VARNET_SAMPLE_TABLE, missing, small};
  if (std::ifstream(tree)) tables.push_back(tree);
  std::string arguments;
  for (const std::string &table : tables) arguments += " --table " + Quote(table);
  const ToolRun run = RunTool(arguments + " --csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing.rsmb"), std::string::npos) << run.err;
  std::string rest;
  std::vector<std::string> header = CsvLine(run.out, &rest);
  std::istringstream listed(RunTool("--list-fields").out);
  std::vector<std::string> names = {"table"};
  std::string everyField;
  for (std::string name; std::getline(listed, name);) {
    names.push_back(name);
    everyField += " --field " + name;
  }
  EXPECT_EQ(header, names);
  for (const std::string &table : tables) {
    if (table == missing) continue;
    const std::vector<std::string> line = CsvLine(rest, &rest);
    const nlohmann::json want =
        ParseJson(RunTool("--table " + Quote(table) + everyField + " --json").out);
    ASSERT_EQ(line.size(), names.size()) << table;
    EXPECT_EQ(line[0], table);
    for (std::size_t i = 1; i < names.size(); ++i) {
      const nlohmann::json &value = want[names[i]];
      const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
      EXPECT_EQ(line[i], value.is_null() ? "" : text) << table << ' ' << names[i];
    }
  }
  EXPECT_EQ(rest, "");
  const std::string machine = " --field source --field identitySource";
  const ToolRun own = RunTool(machine + " --tsv"), lines = RunTool(machine);
  ASSERT_EQ(own.status, 0) << own.err;
  std::istringstream answers(lines.out);
  std::string source, identitySource;
  std::getline(answers, source);
  std::getline(answers, identitySource);
  EXPECT_EQ(own.out, "source\tidentitySource\n" + source + "\t" + identitySource + "\n");
}

// The hardware IDs agree wherever they are shown: --hwids --json gives each
// as --field does, with the parts that --hwids names and the first one
// missing as --hwids names it; the text record shows one that is not
// available as --field does, "", with --hwids' reason.
TEST(Tool, HardwareIdsAgreeAcrossHwidsJsonFieldAndRecord) {
  TempFolder folder;
  const std::string shortSystem = folder / "short.rsmb", zeros = folder / "zeros.rsmb";
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x04, 1}, {0x05, 2}}), {"Acme", "Roadrunner"});
  t.Add(3, Fields(0x06, {{0x05, 0x0A}}));
  WriteFile(shortSystem, t.Raw());
  WriteFile(zeros, TableBuilder().Add(1, Fields(0x08, {{0x04, 1}}), {"000"}).Raw());
  for (const std::string &path : {std::string(VARNET_SAMPLE_TABLE), shortSystem, zeros}) {
    const std::string table = "--table " + Quote(path);
    const nlohmann::json json = ParseJson(RunTool(table + " --hwids --json").out);
    ASSERT_EQ(json["hardwareIds"].size(), 15u) << path;
    std::istringstream hwids(RunTool(table + " --hwids").out);
    const std::string record = "\n" + RunTool(table).out;
    for (std::size_t id = 0; id < 15; ++id) {
      const std::string name = "hardwareId" + std::to_string(id);
      std::string line;
      std::getline(hwids, line);
      const nlohmann::json &entry = json["hardwareIds"][id];
      const std::string answer = FirstLine(RunTool(table + " --field " + name).out);
      EXPECT_EQ(entry["hardwareId"], answer) << path << ' ' << id;
      std::string parts;
      for (const auto &part : entry["parts"])
        parts += (parts.empty() ? "" : " + ") + part.get<std::string>();
      if (!answer.empty()) {
        EXPECT_EQ(line, "{" + answer + "}   <- " + parts) << path << ' ' << id;
        EXPECT_TRUE(entry["missing"].is_null()) << path << ' ' << id;
        EXPECT_EQ(Field(record, name), answer) << path;
      } else {
        const std::string why =
            entry["missing"].is_null()
                ? "no GUIDs in data"
                : "not available as '" + entry["missing"].get<std::string>() + "' unknown";
        EXPECT_EQ(line, why) << path << ' ' << id;
        EXPECT_EQ(Field(record, name), "\"\" (" + why + ")") << path;
      }
    }
  }
}

TEST(Tool, RawSampleDecodesAndFormatCanBeForced) {
  const std::string sample = Quote(VARNET_SAMPLE_TABLE);
  const ToolRun run = RunTool("--table " + sample);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("systemProductName: \"Kestrel K14 Caf\xC3\xA9\"\n"), std::string::npos);
  EXPECT_NE(run.out.find("smbiosMinorVersion: 4\n"), std::string::npos);
  // Read as a bare stream, the raw header is taken for a structure of length 3.
  const ToolRun bare = RunTool("--table " + sample + " --format bare");
  EXPECT_EQ(bare.status, 1);
  EXPECT_NE(bare.err.find("holds no SMBIOS structure"), std::string::npos) << bare.err;
}

struct ArgumentCase {
  const char *name;
  std::string arguments;
  std::string message;  // what it must name, before the usage line
};

class ToolArgumentErrors : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ToolArgumentErrors, NameTheFaultThenTheUsageAndExit2) {
  const ToolRun run = RunTool(GetParam().arguments);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string said = "varnet-query: " + GetParam().message;
  EXPECT_EQ(run.err.find(said), 0u) << run.err;
  EXPECT_NE(run.err.find("\nusage: varnet-query ", said.size() - 1), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolArgumentErrors,
    ::testing::Values(
        ArgumentCase{"UnknownOption", "--bogus", "unknown option '--bogus'"},
        ArgumentCase{"StrayArgument", "table.rsmb", "unexpected argument 'table.rsmb'"},
        ArgumentCase{"TableWithoutPath", "--table", "--table needs a path"},
        ArgumentCase{"TableWithEmptyPath", "--table ''", "--table needs a path"},
        ArgumentCase{"TableTwiceWithoutJson", "--table a --table b",
                     "--table is given twice: several tables go with --json"},
        ArgumentCase{"TableTwiceSpelledApart", "--table=a --table b --field source",
                     "--table is given twice: several tables go with --json"},
        ArgumentCase{"IdFilesForTwoTables", "--table a --table b --write-id-files c",
                     "--table is given twice: several tables go with --json"},
        ArgumentCase{"EmptyValueAfterEquals", "--table=", "--table needs a path"},
        ArgumentCase{"FlagWithValue", "--record=yes", "--record takes no value"},
        ArgumentCase{"UnknownWithValue", "--bogus=1", "unknown option '--bogus=1'"},
        ArgumentCase{"OptionAfterTheEnd", "-- --record", "unexpected argument '--record'"},
        ArgumentCase{"JsonAlone", "--json",
                     "--json goes with --record, --table, --field, --hwids or --list-fields"},
        ArgumentCase{"HwidsAndRecord", "--hwids --record --json",
                     "--hwids goes alone or with --table or --json"},
        ArgumentCase{"FormatWithoutTable", "--format raw", "--format goes with --table"},
        ArgumentCase{"FormatWithoutValue", "--table x --format", "--format needs one of raw"},
        ArgumentCase{"UnknownFormat", "--table x --format zip", "unknown format 'zip'"},
        ArgumentCase{"UnknownFormatAfterEquals", "--table x --format=zip", "unknown format 'zip'"},
        ArgumentCase{"RecordAndTable", "--record --table x",
                     "--record and --table cannot go together"},
        ArgumentCase{"UnknownEncoding", "--table x --encoding latin1", "unknown encoding 'latin1'"},
        ArgumentCase{"AnsiOffWindows", "--table x --encoding ansi",
                     "--encoding ansi exists only on Windows"},
        ArgumentCase{"EncodingAlone", "--encoding utf-8",
                     "--encoding goes with --record or --table"},
        // An unknown field names the nearest one as the Python binding does:
        // the same but for case, else one that holds it, else the closest
        // spelling; then the names there are.
        ArgumentCase{"UnknownField", "--field vendor",
                     "unknown field 'vendor': did you mean biosVendor? use one of "
                     "smbiosMajorVersion, smbiosMinorVersion, "},
        ArgumentCase{"FieldInOtherCase", "--field SYSTEMFAMILY",
                     "unknown field 'SYSTEMFAMILY': did you mean systemFamily? use one of "},
        ArgumentCase{"FieldMisspelt", "--field sytemFamly",
                     "unknown field 'sytemFamly': did you mean systemFamily? use one of "},
        ArgumentCase{"FieldMisspeltLate", "--field hardwareId1x",
                     "unknown field 'hardwareId1x': did you mean hardwareId1? use one of "},
        ArgumentCase{"FieldNothingNear", "--field xyzzy",
                     "unknown field 'xyzzy': use one of smbiosMajorVersion, "},
        ArgumentCase{"CsvAndJson", "--csv --json --table x",
                     "--json, --csv and --tsv: one of them at most"},
        ArgumentCase{"CsvAndTsv", "--csv --tsv", "--json, --csv and --tsv: one of them at most"},
        ArgumentCase{"CsvAndRecord", "--csv --record",
                     "--csv goes alone or with --table or --field"},
        ArgumentCase{"TsvAndHwids", "--tsv --hwids --table x",
                     "--tsv goes alone or with --table or --field"},
        ArgumentCase{"CsvAndIdFiles", "--csv --table x --write-id-files y",
                     "--csv goes alone or with --table or --field"},
        ArgumentCase{"FieldWithoutName", "--field", "--field needs a name: use one of "},
        ArgumentCase{"SameFieldTwice", "--field biosVendor --field source --field=biosVendor",
                     "--field biosVendor is given twice"},
        ArgumentCase{"SecondFieldUnknown", "--field biosVendor --field vendor",
                     "unknown field 'vendor'"},
        ArgumentCase{"FieldAndRecord", "--record --field biosVendor",
                     "--field cannot go with --record"},
        ArgumentCase{"ListFieldsWithMore", "--list-fields --json --table x",
                     "--list-fields goes alone or with --json"},
        ArgumentCase{"ListFieldsWithVersion", "-V --list-fields", "--list-fields goes alone"},
        ArgumentCase{"IdFilesWithoutTable", "--write-id-files x",
                     "--write-id-files goes with --table alone"},
        ArgumentCase{"IdFilesAndField", "--table x --write-id-files y --field source",
                     "--write-id-files goes with --table alone"},
        ArgumentCase{"IdFilesWithoutFolder", "--table x --write-id-files",
                     "--write-id-files needs a folder"},
        ArgumentCase{"SaveWithoutFile", "--save-table", "--save-table needs a file"},
        ArgumentCase{"SaveTwice", "--save-table a --save-table b", "--save-table is given twice"},
        ArgumentCase{"SaveTwoTables", "--table a --table b --save-table c",
                     "--save-table goes alone, or with one --table and its --format"},
        ArgumentCase{"SaveAndJson", "--save-table c --json",
                     "--save-table goes alone, or with one --table and its --format"},
        ArgumentCase{"SaveAndField", "--table a --save-table c --field source",
                     "--save-table goes alone, or with one --table and its --format"},
        ArgumentCase{"SaveAndRecord", "--record --save-table c",
                     "--save-table goes alone, or with one --table and its --format"},
        ArgumentCase{"SaveAndEncoding", "--table a --save-table c --encoding utf-8",
                     "--save-table goes alone, or with one --table and its --format"},
        ArgumentCase{"SaveAndCsv", "--table a --save-table c --csv",
                     "--save-table goes alone, or with one --table and its --format"},
        ArgumentCase{"SaveFormatWithoutTable", "--save-table c --format raw",
                     "--save-table goes alone, or with one --table and its --format"},
        // Every argument is read before -V acts, wherever it stands.
        ArgumentCase{"VersionThenBadOption", "-V --bogus", "unknown option '--bogus'"},
        ArgumentCase{"BadOptionThenVersion", "--bogus -V", "unknown option '--bogus'"},
        ArgumentCase{"VersionThenStray", "--version stray", "unexpected argument 'stray'"},
        ArgumentCase{"VersionWithValue", "--version=1", "--version takes no value"}),
    CaseName());

// Each option's value after an '=' as after a space, in any order, with
// "--" ending the options; a path may hold an '=' itself.
TEST(Tool, OptionsAsPeopleTypeThem) {
  TempFolder folder;
  ASSERT_EQ(
      std::system(("cp " + Quote(VARNET_SAMPLE_TABLE) + " " + Quote(folder / "a=b.rsmb")).c_str()),
      0);
  const std::string path = Quote(folder / "a=b.rsmb");
  const ToolRun spaced = RunTool("--table " + path + " --format raw --encoding utf-8 --json");
  ASSERT_EQ(spaced.status, 0) << spaced.err;
  for (const std::string &arguments :
       {"--table=" + path + " --format=raw --encoding=utf-8 --json",
        "--json --encoding=utf-8 --format raw --table=" + path + " --",
        "--table " + path + " --json -- "}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    EXPECT_EQ(run.out, spaced.out) << arguments;
  }
}

// Every choice the usage line offers is one this build takes (no ansi
// off Windows).
TEST(Tool, UsageOffersOnlyWhatThisBuildAccepts) {
  const std::string usage = RunTool("--help").out;
  int choices = 0;
  for (const char *option : {"--format ", "--encoding "}) {
    const std::size_t at = usage.find(std::string("[") + option);
    ASSERT_NE(at, std::string::npos) << option << " in\n" << usage;
    const std::size_t from = at + 1 + std::strlen(option);
    std::istringstream values(usage.substr(from, usage.find(']', from) - from));
    for (std::string value; std::getline(values, value, '|'); ++choices) {
      const ToolRun run =
          RunTool("--table " + Quote(VARNET_SAMPLE_TABLE) + " " + option + Quote(value));
      EXPECT_NE(run.status, 2) << option << value << ": " << run.err;
    }
  }
  EXPECT_GE(choices, 5);
}

struct InfoCase {
  const char *name;
  std::string arguments;
  std::string output;  // the start of stdout
};

class ToolInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ToolInfo, PrintsToStdoutAndExits0) {
  const ToolRun run = RunTool(GetParam().arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find(GetParam().output), 0u) << run.out;
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolInfo,
    ::testing::Values(InfoCase{"Help", "--help", "usage: varnet-query"},
                      InfoCase{"ShortHelp", "-h", "usage: varnet-query"},
                      InfoCase{"Version", "--version", "varnet-query " VARNET_VERSION "\n"},
                      InfoCase{"ShortVersion", "-V", "varnet-query " VARNET_VERSION "\n"},
                      InfoCase{"HelpBeforeBadArguments", "-h --bogus", "usage: varnet-query"}),
    CaseName());

// Files that are not tables, or are hostile: each is refused with its path
// and a reason, promptly, without reading a device or waiting on a FIFO.
class ToolHostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(truncate(Make("huge.rsmb").c_str(), (64 << 20) + 1), 0);  // sparse
    Make("empty.rsmb");
    for (const char *name : {"zero", "fifo", "huge", "ep-fifo"})
      ASSERT_EQ(mkdir((folder_ / name).c_str(), 0700), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder_ / "zero/DMI").c_str()), 0);
    ASSERT_EQ(symlink("../pipe", (folder_ / "fifo/DMI").c_str()), 0);
    ASSERT_EQ(symlink("../huge.rsmb", (folder_ / "huge/DMI").c_str()), 0);
    TableBuilder t;
    t.Add(1, Fields(0x08, {{0x05, 1}}), {"Model"});
    WriteFile(folder_ / "ep-fifo/DMI", t.Stream());
    ASSERT_EQ(symlink("../pipe", (folder_ / "ep-fifo/smbios_entry_point").c_str()), 0);
  }
  std::string Make(const std::string &name) {
    WriteFile(folder_ / name, {});
    return folder_ / name;
  }
  void ExpectRefused(const std::string &path, const std::string &message, const char *format = "") {
    const ToolRun run = RunTool("--table " + Quote(path) + format);
    EXPECT_EQ(run.status, 1) << path << ": " << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
  TempFolder folder_;
};

TEST_F(ToolHostileFiles, DevicesFifosAndHugeFilesAreRefused) {
  ExpectRefused("/dev/zero", "/dev/zero: not a regular file");
  ExpectRefused(folder_ / "pipe", "/pipe: not a regular file");
  ExpectRefused(folder_ / "huge.rsmb", "/huge.rsmb: larger than 64 MiB");
  ExpectRefused(folder_ / "huge.rsmb", "/huge.rsmb: larger than 64 MiB", " --format sysfs");
}

TEST_F(ToolHostileFiles, TablesFoldersAreHeldToTheSameRules) {
  ExpectRefused(folder_ / "zero", "/zero/DMI: not a regular file");
  ExpectRefused(folder_ / "fifo", "/fifo/DMI: not a regular file", " --format sysfs");
  ExpectRefused(folder_ / "fifo/DMI", "/fifo/DMI: not a regular file", " --format sysfs");
  ExpectRefused(folder_ / "huge", "/huge/DMI: larger than 64 MiB");
  ExpectRefused(folder_ / "ep-fifo", "/ep-fifo/smbios_entry_point: not a regular file");
  ExpectRefused(folder_.path(), "/DMI: no such file or directory");
}

TEST_F(ToolHostileFiles, EmptyOrMissingFilesSayWhy) {
  ExpectRefused(folder_ / "empty.rsmb", "/empty.rsmb: not an SMBIOS table");
  ExpectRefused(folder_ / "empty.rsmb", "not a dmidecode dump", " --format dump-bin");
  ExpectRefused(folder_ / "none.rsmb", "/none.rsmb: no such file or directory");
  ExpectRefused(folder_.path(), "is a folder", " --format raw");
}

TEST(Tool, OutputThatCannotBeWrittenFails) {
  for (const std::string &arguments :
       {"--table " + Quote(VARNET_SAMPLE_TABLE),
        "--table " + Quote(VARNET_SAMPLE_TABLE) + " --json", std::string("--help")}) {
    const ToolRun run = RunTool(arguments + " >/dev/full");
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_NE(run.err.find("cannot write the output: no space left on device"), std::string::npos)
        << run.err;
  }
}

TEST(Tool, CorruptTablesPrintWhatDecoded) {
  const std::string sample = ReadFile(VARNET_SAMPLE_TABLE);
  const TempFolder folder;  // its own: the tool tests of other builds may run meanwhile
  const std::string cut = folder / "cut.rsmb";
  // Cut inside the system structure: the BIOS texts remain.
  WriteFile(cut, Bytes(sample.begin(), sample.begin() + 80));
  const ToolRun run = RunTool("--table " + Quote(cut) + " --format raw");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("biosVendor: \"Kestrel Firmware\""), std::string::npos);
}

TEST(Tool, HeaderAnnouncingNoStructuresHoldsNone) {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}}), {"Model"});
  const TempFolder folder;
  const std::string path = folder / "empty-length.rsmb";
  WriteFile(path, t.RawWithLength(0));
  const ToolRun run = RunTool("--table " + Quote(path) + " --format raw");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("holds no SMBIOS structure"), std::string::npos) << run.err;
}

// Where a structure's string set ends: the offset just past its closing
// NULs, walking from `at`.
std::size_t StructureEnd(const Bytes &stream, std::size_t at) {
  std::size_t end = at + stream[at + 1];
  while (end + 1 < stream.size() && (stream[end] != 0 || stream[end + 1] != 0)) ++end;
  return end + 2;
}

// The offset of the first BIOS (type 0) structure.
std::size_t FirstBios(const Bytes &stream) {
  std::size_t at = 0;
  while (at + 4 <= stream.size() && stream[at] != 0) at = StructureEnd(stream, at);
  return at;
}

struct Damage {
  const char *name;
  Bytes (*make)(Bytes stream, std::size_t bios);  // the stream, damaged at or after `bios`
  std::string said;                               // what the warning names, `@` standing for where
};

const Damage kDamages[] = {
    // The closing NUL of the BIOS structure's strings, and all after it, lost.
    {"Unterminated",
     [](Bytes s, std::size_t bios) {
       s.resize(StructureEnd(s, bios) - 1);
       return s;
     },
     "the string set of the type 0 structure at offset @ runs to the table's end unterminated"},
    // Cut after the next structure's header: its formatted area runs past the end.
    {"PastTheEnd",
     [](Bytes s, std::size_t bios) {
       s.resize(StructureEnd(s, bios) + 4);
       return s;
     },
     "structure at offset @ gives a formatted length of "},
    {"UnderFour",
     [](Bytes s, std::size_t bios) {
       s[StructureEnd(s, bios) + 1] = 2;
       return s;
     },
     "structure at offset @ gives a formatted length of 2, under 4: the walk stops there"},
};

std::string HexOffset(std::size_t offset) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%zx", offset);
  return text;
}

// Real tables damaged at test time in each of the walk's three ways, saved
// raw, as a bare stream and as a tables folder: the tool decodes what the
// library would (the BIOS structure's texts, and nothing after the damage),
// names the damage and exits 0.
TEST(Tool, DamagedTablesAreDecodedAsTheLibraryDoesWithAWarning) {
  const char *const names[] = {"uroot-VMWare", "fwupd-DMI-xps13",
                               "siderolabs-Dell-PowerEdge-R630-Dual-Xeon",
                               "smbios-lib-jeffgerlap_3_2_0"};
  TempFolder folder;
  int tables = 0;
  for (const char *name : names) {
    const std::string corpus = std::string(VARNET_CORPUS_DIR) + "/" + name;
    const std::string text = ReadFile(corpus + ".rsmb");
    const nlohmann::json want = ParseJson(ReadFile(corpus + ".expected.json"));
    if (text.size() < 8 || !want.is_object()) continue;
    ++tables;
    const Bytes raw(text.begin(), text.end());
    const Bytes stream(raw.begin() + 8, raw.end());
    const std::size_t bios = FirstBios(stream);
    for (const Damage &damage : kDamages) {
      const Bytes damaged = damage.make(stream, bios);
      TableBuilder t;
      t.AddRaw(damaged);
      WriteFile(folder / "t.rsmb", t.Raw(raw[1], raw[2], raw[3]));
      WriteFile(folder / "t.bin", damaged);
      ASSERT_EQ(mkdir((folder / "tables").c_str(), 0700) == 0 || errno == EEXIST, true);
      WriteFile(folder / "tables/DMI", damaged);
      WriteFile(folder / "tables/smbios_entry_point", EntryPoint(raw[1], raw[2]));
      std::string said = damage.said;
      const std::size_t at = said.find('@');
      const std::size_t where = damage.make == kDamages[0].make ? bios : StructureEnd(stream, bios);
      said.replace(at, 1, HexOffset(where));
      for (const std::string &path : {folder / "t.rsmb", folder / "t.bin", folder / "tables"}) {
        const std::string context = std::string(name) + " " + damage.name + " " + path;
        const ToolRun run = RunTool("--table " + Quote(path) + " --json");
        ASSERT_EQ(run.status, 0) << context << ": " << run.err;
        EXPECT_NE(run.err.find(": damaged: "), std::string::npos) << context << ": " << run.err;
        EXPECT_NE(run.err.find(said), std::string::npos) << context << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << context;
        const nlohmann::json got = ParseJson(run.out);
        for (const char *field : {"biosVendor", "biosVersion", "biosReleaseDate", "biosRelease"})
          EXPECT_EQ(got[field], AsAnswered(field, want[field])) << context << " " << field;
        EXPECT_EQ(got["systemProductName"], "") << context;
        EXPECT_EQ(got["modelAnswer"], "PC") << context;
        EXPECT_EQ(got["vendorAnswer"], want["biosVendor"]) << context;
      }
    }
  }
  if (tables == 0 && std::getenv("CI")) FAIL() << "no corpus in " << VARNET_CORPUS_DIR;
  if (tables == 0) GTEST_SKIP() << "no corpus in " << VARNET_CORPUS_DIR;
}

// A table is refused only when its walk finds nothing that the decoder
// takes in: no structure of type 0, 1, 2, 3 or 11 before it stops.
TEST(Tool, TablesWithNothingTheDecoderTakesInAreRefused) {
  TableBuilder whole, shortFirst, unterminated, afterDamage;
  whole.Add(4, Fields(0x1A, {{0x04, 1}}), {"CPU"}).Add(127, {});
  shortFirst.AddRaw({0, 2, 0, 0, 'A', 0, 0});
  unterminated.AddRaw({4, 0x1A}).AddRaw(Bytes(0x18, 0)).AddRaw({'C', 'P', 'U', 0});
  afterDamage.Add(4, Fields(0x1A, {}), {"CPU"}).AddRaw({1, 2, 0, 0});
  TempFolder folder;
  for (const TableBuilder *t : {&whole, &shortFirst, &unterminated, &afterDamage}) {
    WriteFile(folder / "t.rsmb", t->Raw());
    const ToolRun run = RunTool("--table " + Quote(folder / "t.rsmb"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "varnet-query: " + folder / "t.rsmb" +
                           ": holds no SMBIOS structure that Varnet decodes (of type 0, 1, 2, 3 "
                           "or 11)\n");
  }
}

// Text and random bytes are no table, though a few random files start with
// a byte that names a type the decoder takes in.
TEST(Tool, RandomBytesAreNoTable) {
  TempFolder folder;
  std::uint32_t state = 7;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int file = 0; file < 100; ++file) {
    Bytes noise(64 + next() % 960);
    for (std::uint8_t &b : noise) b = static_cast<std::uint8_t>(next());
    noise[0] = static_cast<std::uint8_t>(file % 2 ? 0 : noise[0]);  // half of them "type 0"
    WriteFile(folder / "noise", noise);
    const ToolRun run = RunTool("--table " + Quote(folder / "noise"));
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_NE(run.err.find("not an SMBIOS table"), std::string::npos) << file << ": " << run.err;
  }
  for (const std::string &text : {std::string(VARNET_MAN_PAGE), std::string(__FILE__)}) {
    const ToolRun run = RunTool("--table " + Quote(text));
    EXPECT_EQ(run.status, 1) << text;
    EXPECT_NE(run.err.find("not an SMBIOS table"), std::string::npos) << run.err;
  }
}

// A file that is no SMBIOS table is refused as that, whatever it holds; a
// raw table whose header miscounts the file is named as such, and
// --format raw still reads it as far as it goes.
TEST(Tool, FilesThatAreNoTableSaySo) {
  TempFolder folder;
  const std::string text = ReadFile(VARNET_SAMPLE_TABLE);
  const Bytes sample(text.begin(), text.end());
  Bytes noise(100);
  std::uint32_t state = 1;
  for (std::uint8_t &b : noise)
    b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  noise[1] = 0x20;  // a length that fits: only the unclosed string set gives it away
  WriteFile(folder / "noise", noise);
  WriteFile(folder / "short.rsmb", Bytes(sample.begin(), sample.end() - 10));
  Bytes longer = sample;
  longer.insert(longer.end(), {'x', 'y', 'z'});
  WriteFile(folder / "long.rsmb", longer);
  const std::string announced = std::to_string(sample.size() - 8);
  const std::string notATable =
      ": not an SMBIOS table (not a raw table, a dmidecode dump or a structure stream)\n";
  const std::pair<std::string, std::string> cases[] = {
      {VARNET_README, notATable},
      {"/proc/self/status", notATable},
      {folder / "noise", notATable},
      {folder / "short.rsmb",
       ": its raw header announces " + announced + " bytes of structures, but " +
           std::to_string(sample.size() - 18) + " follow it; --format raw reads it as it is\n"},
      {folder / "long.rsmb", ": its raw header announces " + announced +
                                 " bytes of structures, but " + std::to_string(sample.size() - 5) +
                                 " follow it; --format raw reads it as it is\n"},
  };
  for (const auto &[path, message] : cases) {
    const ToolRun run = RunTool("--table " + Quote(path));
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.out, "") << path;
    EXPECT_EQ(run.err, "varnet-query: " + path + message);
  }
  const ToolRun forced = RunTool("--table " + Quote(folder / "short.rsmb") + " --format raw");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(forced.out.find("biosVendor: \"Kestrel Firmware\""), std::string::npos);
}

// A saved device tree answers as the library would on its board: the
// record empty, its source none, the identity the tree's; a damaged blob,
// and id files for a tree, are refused.
TEST(Tool, DeviceTreesAnswerTheBoardsIdentity) {
  const std::string corpus = VARNET_TREE_CORPUS_DIR;
  if (!std::ifstream(corpus + "/no-model.dtb")) GTEST_SKIP() << "no device trees in " << corpus;
  const struct {
    const char *tree, *maker, *model, *kind;
  } cases[] = {
      {"lenovo-thinkpad-x13s", "Lenovo", "Lenovo ThinkPad X13s", "laptop"},
      {"no-model", "FriendlyARM", "nanopi-r4s", "embedded"},
      {"spaces-in-model", "Pine64", "Padded Model Name", "embedded"},
      {"unknown-prefix", "zzhomebrew", "Homebrew Board", "embedded"},
      {"vendor-and-model-name", "Acme Systems", "Example Board 7", "embedded"},
  };
  for (const auto &c : cases) {
    const std::string tree = Quote(corpus + "/" + c.tree + ".dtb");
    const ToolRun run = RunTool("--table " + tree + " --json");
    ASSERT_EQ(run.status, 0) << c.tree << run.err;
    const nlohmann::json got = ParseJson(run.out);
    EXPECT_EQ(got["computerMaker"], c.maker) << c.tree;
    EXPECT_EQ(got["computerModel"], c.model) << c.tree;
    EXPECT_EQ(got["computerKind"], c.kind) << c.tree;
    EXPECT_EQ(got["identitySource"], "devicetree") << c.tree;
    EXPECT_EQ(got["source"], "none") << c.tree;
    EXPECT_EQ(got["systemManufacturer"], "") << c.tree;
    EXPECT_EQ(got["vendorAnswer"], "UNKNOWN") << c.tree;
    EXPECT_EQ(RunTool("--table " + tree + " --field identitySource").out, "devicetree\n");
  }
  TempFolder folder;
  const std::string blob = ReadFile(corpus + "/no-model.dtb");
  WriteFile(folder / "cut.dtb", Bytes(blob.begin(), blob.begin() + 60));
  const ToolRun cut = RunTool("--table " + Quote(folder / "cut.dtb"));
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("a damaged device tree"), std::string::npos) << cut.err;
  const ToolRun ids = RunTool("--table " + Quote(corpus + "/no-model.dtb") + " --write-id-files " +
                              Quote(folder / "ids"));
  EXPECT_EQ(ids.status, 1);
  EXPECT_NE(ids.err.find("a device tree, which has no id files"), std::string::npos) << ids.err;
}

// Paths, arguments and the system's reasons reach the terminal escaped as
// values are: nothing in them can retitle the window or reorder the line.
TEST(Tool, MessagesShowWhatTheyEchoAsValuesAreShown) {
  struct Case {
    std::string given, shown;
  };
  const Case cases[] = {
      {"/tmp/x\x1b]0;T\a", "/tmp/x\\u001b]0;T\\u0007"},
      {"/tmp/\xC2\x9B"
       "2J",
       "/tmp/\\u009b2J"},                               // the C1 control sequence introducer
      {"/tmp/\u202Egpj.rsmb", "/tmp/\\u202egpj.rsmb"},  // a right-to-left override
      {"/tmp/\U000E0041", "/tmp/\\udb40\\udc41"},       // a tag letter
      {"/tmp/\xFF\xC3(", "/tmp/\\xff\\xc3("},           // not UTF-8
      {"/tmp/caf\u00E9 \u8868 a\\b", "/tmp/caf\u00E9 \u8868 a\\b"},  // kept
  };
  for (const Case &c : cases) {
    const ToolRun run = RunTool("--table " + Quote(c.given));
    EXPECT_EQ(run.err, "varnet-query: " + c.shown + ": no such file or directory\n");
  }
  EXPECT_EQ(FirstLine(RunTool(Quote("--bo\x1b[2Jgus")).err),
            "varnet-query: unknown option '--bo\\u001b[2Jgus'");
}

TEST(Tool, TextOutputMakesOddCharactersVisible) {
  TableBuilder t;
  t.Add(1, Fields(0x08, {{0x05, 1}, {0x06, 2}}), {"Tab\there  ", "q\"\\\x7F"});
  const TempFolder folder;
  const std::string path = folder / "odd.rsmb";
  WriteFile(path, t.Raw());
  const ToolRun run = RunTool("--table " + Quote(path));
  EXPECT_NE(run.out.find("systemProductName: \"Tab\\u0009here  \"\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("systemVersion: \"q\\\"\\\\\\u007f\"\n"), std::string::npos) << run.out;
}

// Characters that reorder or hide text would let one record pose as another
// on screen; the text output escapes them, JSON keeps them (its readers are
// programs), and visible non-ASCII text stays as it is.
TEST(Tool, TextOutputEscapesInvisibleFormatting) {
  struct Case {
    const char *utf8, *shown;
  };
  const Case cases[] = {
      {"\u202E", "\\u202e"},
      {"\u200B", "\\u200b"},
      {"\u200E", "\\u200e"},
      {"\u200F", "\\u200f"},
      {"\u2066", "\\u2066"},
      {"\u2069", "\\u2069"},
      {"\uFEFF", "\\ufeff"},
      {"\u00AD", "\\u00ad"},
      {"\u061C", "\\u061c"},
      {"\u2028", "\\u2028"},
      {"\U000E0041", "\\udb40\\udc41"},                      // a tag letter
      {"\u00E9\u8868\U0001F600", "\u00E9\u8868\U0001F600"},  // visible: kept
      {"\u00A0\u2010", "\u00A0\u2010"},                      // spaces and dashes: kept
  };
  TempFolder folder;
  for (const Case &c : cases) {
    const std::string text = std::string("pay") + c.utf8 + "lap";
    TableBuilder t;
    t.Add(1, Fields(0x08, {{0x05, 1}}), {text});
    WriteFile(folder / "t.rsmb", t.Raw());
    const ToolRun run = RunTool("--table " + Quote(folder / "t.rsmb"));
    EXPECT_EQ(Field("\n" + run.out, "systemProductName"), "\"pay" + std::string(c.shown) + "lap\"")
        << c.shown;
    const nlohmann::json json =
        ParseJson(RunTool("--table " + Quote(folder / "t.rsmb") + " --json").out);
    EXPECT_EQ(json.value("systemProductName", ""), text) << c.shown;
  }
}

struct UuidCase {
  const char *name;
  std::uint8_t major, minor;
  Bytes stored;
  std::string shown;
};

class ToolUuid : public ::testing::TestWithParam<UuidCase> {};

TEST_P(ToolUuid, ShowsTheUsualFormAndSaysWhenThereIsNone) {
  const UuidCase &c = GetParam();
  TableBuilder t;
  t.Add(1, SystemWithUuid(c.stored), {"Model"});
  TempFolder folder;
  WriteFile(folder / "t.rsmb", t.Raw(c.major, c.minor));
  EXPECT_EQ(Field("\n" + RunTool("--table " + Quote(folder / "t.rsmb")).out, "systemUuid"),
            c.shown);
  const nlohmann::json json =
      ParseJson(RunTool("--table " + Quote(folder / "t.rsmb") + " --json").out);
  const bool none = c.shown.find("not ") == 0;
  EXPECT_EQ(json["systemUuid"], none ? nlohmann::json() : nlohmann::json(c.shown));
  EXPECT_EQ(json["systemUuidNote"], none ? nlohmann::json(c.shown) : nlohmann::json());
}

const Bytes kCountingUuid = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolUuid,
    ::testing::Values(
        UuidCase{"Smbios3", 3, 2, kCountingUuid, "33221100-5544-7766-8899-aabbccddeeff"},
        UuidCase{"Smbios26", 2, 6, kCountingUuid, "33221100-5544-7766-8899-aabbccddeeff"},
        UuidCase{"Smbios25", 2, 5, kCountingUuid, "00112233-4455-6677-8899-aabbccddeeff"},
        UuidCase{"NoVersionCountsAsCurrent", 0, 0, kCountingUuid,
                 "33221100-5544-7766-8899-aabbccddeeff"},
        UuidCase{"Smbios21", 2, 1, kCountingUuid, "00112233-4455-6677-8899-aabbccddeeff"},
        // Firmware that wrote 2.31 or 2.33 meant 2.3, and 2.51 meant 2.6, as
        // the kernel and dmidecode read them.
        UuidCase{"Written231Means23", 2, 31, kCountingUuid, "00112233-4455-6677-8899-aabbccddeeff"},
        UuidCase{"Written233Means23", 2, 33, kCountingUuid, "00112233-4455-6677-8899-aabbccddeeff"},
        UuidCase{"Written251Means26", 2, 51, kCountingUuid, "33221100-5544-7766-8899-aabbccddeeff"},
        UuidCase{"AllOnes", 3, 2, Bytes(16, 0xFF), "not present"},
        UuidCase{"AllZeros", 3, 2, Bytes(16, 0x00), "not settable"},
        UuidCase{"AlmostAllOnes", 3, 2, Bytes(15, 0xFF), "ffffffff-ffff-ffff-ffff-ffffffffff00"}),
    CaseName());

// "not settable" is a UUID of zeros that a system structure holds; a table
// without a system structure long enough for one has no UUID to show.
TEST(Tool, NoUuidWithoutASystemStructureThatHoldsOne) {
  struct Case {
    const char *name;
    std::uint8_t type, length;
    std::string text;
    nlohmann::json json;
  };
  const Case cases[] = {
      {"NoSystemStructure", 0, 0x12, "none (no system structure holds one)",
       "no system structure holds one"},
      {"Smbios20System", 1, 0x08, "none (no system structure holds one)",
       "no system structure holds one"},
      {"OneByteShort", 1, 0x17, "none (no system structure holds one)",
       "no system structure holds one"},
      {"JustLongEnough", 1, 0x18, "not settable", "not settable"},
  };
  TempFolder folder;
  for (const Case &c : cases) {
    TableBuilder t;
    t.Add(c.type, Fields(c.length, {{0x05, 1}}), {"Name"});
    WriteFile(folder / "t.rsmb", t.Raw());
    const ToolRun text = RunTool("--table " + Quote(folder / "t.rsmb"));
    EXPECT_EQ(text.status, 0) << c.name << ": " << text.err;
    EXPECT_EQ(Field("\n" + text.out, "systemUuid"), c.text) << c.name;
    const nlohmann::json json =
        ParseJson(RunTool("--table " + Quote(folder / "t.rsmb") + " --json").out);
    EXPECT_EQ(json["systemUuid"], nullptr) << c.name;
    EXPECT_EQ(json["systemUuidNote"], c.json) << c.name;
    const ToolRun field = RunTool("--table " + Quote(folder / "t.rsmb") + " --field systemUuid");
    EXPECT_EQ(field.out, "\n") << c.name << ": as the export, no UUID";
  }
}

struct ChassisCase {
  const char *name;
  std::uint8_t value;
  std::string shown;
  nlohmann::json typeName;
  bool locked;
};

class ToolChassis : public ::testing::TestWithParam<ChassisCase> {};

TEST_P(ToolChassis, KeepsTheNumberAndAddsNameAndLock) {
  const ChassisCase &c = GetParam();
  TableBuilder t;
  t.Add(3, Fields(0x09, {{0x04, 1}, {0x05, c.value}}), {"Maker"});
  TempFolder folder;
  WriteFile(folder / "t.rsmb", t.Raw());
  EXPECT_EQ(Field("\n" + RunTool("--table " + Quote(folder / "t.rsmb")).out, "chassisType"),
            c.shown);
  const nlohmann::json json =
      ParseJson(RunTool("--table " + Quote(folder / "t.rsmb") + " --json").out);
  EXPECT_EQ(json["chassisType"], c.value);
  EXPECT_EQ(json["chassisTypeName"], c.typeName);
  EXPECT_EQ(json["chassisLocked"], c.locked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolChassis,
    ::testing::Values(ChassisCase{"First", 0x01, "1 (Other)", "Other", false},
                      ChassisCase{"Desktop", 0x03, "3 (Desktop)", "Desktop", false},
                      ChassisCase{"RackLocked", 0x97, "151 (Rack Mount Chassis, locked)",
                                  "Rack Mount Chassis", true},
                      ChassisCase{"Last", 0x24, "36 (Stick PC)", "Stick PC", false},
                      ChassisCase{"PastTheLast", 0x25, "37 (not a listed type)", nullptr, false},
                      ChassisCase{"ZeroLocked", 0x80, "128 (not a listed type, locked)", nullptr,
                                  true}),
    CaseName());

// --write-id-files writes the files the kernel would publish for the table,
// with its modes, over files written before, and into folders it makes.
TEST(Tool, WritesTheKernelsIdFilesForATable) {
  TempFolder folder;
  const std::string ids = folder / "class/dmi/id";
  for (int run = 0; run < 2; ++run) {
    const ToolRun wrote =
        RunTool("--table " + Quote(VARNET_SAMPLE_TABLE) + " --write-id-files " + Quote(ids));
    EXPECT_EQ(wrote.status, 0) << wrote.err;
    EXPECT_EQ(wrote.out + wrote.err, "");
  }
  const std::pair<const char *, std::string> files[] = {
      {"bios_vendor", "Kestrel Firmware\n"},
      {"product_name", "Kestrel K14 Caf\xC3\xA9\n"},
      {"product_uuid", "2c471e5a-039b-114d-8e6a-001422c0ffee\n"},
      {"chassis_type", "10\n"},
      {"bios_release", "2.7\n"},
  };
  for (const auto &[name, content] : files) EXPECT_EQ(ReadFile(ids + "/" + name), content) << name;
  struct stat status = {};
  ASSERT_EQ(stat((ids + "/product_serial").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0400u) << "root-only, as the kernel has it";
  ASSERT_EQ(stat((ids + "/product_name").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  const ToolRun refused = RunTool("--table " + Quote(VARNET_SAMPLE_TABLE) + " --write-id-files " +
                                  Quote(ids + "/bios_vendor/x"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "varnet-query: " + ids + "/bios_vendor/x: not a directory\n");
  // A table with less leaves none of the earlier table's files behind.
  const std::string bios = folder / "bios.rsmb";
  WriteFile(bios, TableBuilder().Add(0, Fields(0x12, {{0x04, 1}}), {"Wren"}).Raw());
  const ToolRun smaller = RunTool("--table " + Quote(bios) + " --write-id-files " + Quote(ids));
  EXPECT_EQ(smaller.status, 0) << smaller.err;
  EXPECT_EQ(ReadFile(ids + "/bios_vendor"), "Wren\n");
  for (const char *gone : {"product_name", "product_uuid", "product_serial", "chassis_type",
                           "bios_release", "board_vendor"})
    EXPECT_NE(access((ids + "/" + gone).c_str(), F_OK), 0) << gone;
}

// A tables folder given as its DMI file reads the version from the entry
// point beside it, as the folder does; a file named DMI alone is recognised
// by its content.
TEST(Tool, DmiFileReadsTheVersionBesideIt) {
  TempFolder folder;
  TableBuilder t;
  t.Add(1, SystemWithUuid(kCountingUuid), {"Model"});
  WriteFile(folder / "DMI", t.Stream());
  const std::string before = RunTool("--table " + Quote(folder / "DMI")).out;
  EXPECT_EQ(Field("\n" + before, "smbiosMajorVersion"), "0");
  EXPECT_EQ(Field("\n" + before, "systemUuid"), "33221100-5544-7766-8899-aabbccddeeff");
  WriteFile(folder / "smbios_entry_point", EntryPoint(2, 5));
  for (const std::string &path : {folder / "DMI", folder.path(), folder.path() + "/"}) {
    const ToolRun run = RunTool("--table " + Quote(path));
    EXPECT_EQ(run.status, 0) << path << ": " << run.err;
    EXPECT_EQ(Field("\n" + run.out, "smbiosMajorVersion"), "2") << path;
    EXPECT_EQ(Field("\n" + run.out, "smbiosMinorVersion"), "5") << path;
    EXPECT_EQ(Field("\n" + run.out, "systemUuid"), "00112233-4455-6677-8899-aabbccddeeff") << path;
  }
}

// This machine's table, made up in a private mount namespace (needs root):
// `setup` fills the fresh /sys/firmware/dmi/tables and /sys/class/dmi/id,
// then the tool runs, as `user` when given (copied into the namespace's
// tmpfs, so that any user may run it).
struct MachineCase {
  const char *name;
  std::string setup;
  const char *user;  // null: root
  std::string arguments;
  std::vector<std::string> out;  // lines stdout must hold
  std::string err;               // what stderr must say; empty: nothing
  int status = 0;
};

class ToolMachineSource : public ::testing::TestWithParam<MachineCase> {};

const char kServeTable[] =
    "tail -c +9 \"$sample\" > $tables/DMI && "
    "printf '_SM3_\\0\\30\\3\\4\\0' > $tables/smbios_entry_point && ";
const char kIdFiles[] =
    "echo 'Acme Corp' > $ids/bios_vendor && echo 'Roadrunner 9' > $ids/product_name && ";
const char kRootOnly[] = "chmod 0400 $tables/* && ";

// Whether this test may make up a machine's table; skipped or failed if not.
bool CanMakeUpAMachine() {
  if (RunCommand("unshare -m mount -t tmpfs none /sys/firmware").status == 0) return true;
  if (std::getenv("CI")) ADD_FAILURE() << "needs root and unshare";
  return false;
}

// The tool with `arguments` on a machine that `setup` makes up (see
// MachineCase), as `user` when not null.
ToolRun RunOnMadeUpMachine(const std::string &setup, const char *user,
                           const std::string &arguments) {
  const std::string as =
      user ? std::string("setpriv --reuid=") + user + " --regid=" + user + " --clear-groups " : "";
  const std::string script =
      "set -e; mount -t tmpfs none /sys/firmware; mount -t tmpfs none /sys/class; "
      "tables=/sys/firmware/dmi/tables; ids=/sys/class/dmi/id; mkdir -p $tables $ids; " +
      setup + "cp \"$tool\" \"$library\" /sys/firmware/; " +
      // The copy beside the tool, not a libvarnet1 that a .deb test may have
      // put in the loader's cache meanwhile.
      "exec env LD_LIBRARY_PATH=/sys/firmware " + as + ToolAt("/sys/firmware/varnet-query") + " " +
      arguments;
  return RunCommand("env sample=" + Quote(VARNET_SAMPLE_TABLE) + " tool=" + Quote(VARNET_QUERY) +
                    " library=" + Quote(VARNET_LIBRARY) + " unshare -m sh -c " + Quote(script));
}

TEST_P(ToolMachineSource, SaysWhereTheTableCameFromAndWhyNotTheFirmwares) {
  if (!CanMakeUpAMachine())
    GTEST_SKIP() << "needs root and unshare to make up this machine's table";
  const MachineCase &c = GetParam();
  const ToolRun run = RunOnMadeUpMachine(c.setup, c.user, c.arguments);
  EXPECT_EQ(run.status, c.status) << run.err;
  for (const std::string &line : c.out)
    EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos) << line << " in\n"
                                                                            << run.out;
  if (c.err.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.err, "varnet-query: " + c.err + "\n");
  }
}

const std::string kNoTable = "/sys/firmware/dmi/tables/DMI: no such file or directory";
const std::string kDenied =
    "/sys/firmware/dmi/tables/DMI: permission denied: run as root, or rely on the kernel's id "
    "files";

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolMachineSource,
    ::testing::Values(
        MachineCase{"AnswersFromTheTable",
                    kServeTable,
                    nullptr,
                    "",
                    {"vendor: \"Kestrel Firmware\"", "source: table"},
                    ""},
        MachineCase{"RecordFromTheTable",
                    kServeTable,
                    nullptr,
                    "--record",
                    {"biosVendor: \"Kestrel Firmware\"", "source: table"},
                    ""},
        MachineCase{"JsonFromTheTable",
                    kServeTable,
                    nullptr,
                    "--record --json",
                    {"  \"source\": \"table\","},
                    ""},
        MachineCase{"IdFilesWithoutTable",
                    kIdFiles,
                    nullptr,
                    "--record",
                    {"biosVendor: \"Acme Corp\"",
                     "systemUuid: unknown (the kernel's product_uuid could not be read)",
                     "source: id-files"},
                    kNoTable},
        MachineCase{"IdFilesForAnOrdinaryUser",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "",
                    {"vendor: \"Acme Corp\"", "model: \"Roadrunner 9\"", "source: id-files"},
                    kDenied},
        MachineCase{"NothingForAnOrdinaryUser",
                    std::string(kServeTable) + kRootOnly,
                    "65534",
                    "--record --json",
                    {"  \"systemUuid\": null,", "  \"source\": \"none\","},
                    kDenied},
        MachineCase{"FieldFromTheLibrary",
                    kServeTable,
                    nullptr,
                    "--field systemProductName",
                    {"Kestrel K14 Caf\xC3\xA9"},
                    ""},
        MachineCase{"FieldsFromTheLibrary",
                    kServeTable,
                    nullptr,
                    "--field systemProductName --field source --field chassisType",
                    {"Kestrel K14 Caf\xC3\xA9\ntable\n10"},
                    ""},
        MachineCase{"FieldsFromTheLibraryAsJson",
                    kServeTable,
                    nullptr,
                    "--field chassisType --field systemFamily --json",
                    {"{\"chassisType\": 10, \"systemFamily\": \"K-Series\"}"},
                    ""},
        MachineCase{"HardwareIdsAsJson",
                    kServeTable,
                    nullptr,
                    "--hwids --json",
                    {"  \"source\": \"table\","},
                    ""},
        // One field without an answer: none is printed, each such named.
        MachineCase{"FieldsOneWithoutAnswer",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "--field systemProductName --field systemSerialNumber --field oemString1",
                    {},
                    kDenied + "\nvarnet-query: systemSerialNumber: no answer: "
                              "/sys/class/dmi/id/product_serial: no such file or directory"
                              "\nvarnet-query: oemString1: no answer: the kernel's id files do not "
                              "hold it",
                    1},
        MachineCase{"FieldOfTheIdFiles",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "--field source",
                    {"id-files"},
                    ""},
        MachineCase{"FieldOfAReadableIdFile",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "--field systemProductName --json",
                    {"{\"systemProductName\": \"Roadrunner 9\"}"},
                    ""},
        // An answer from no table is refused, saying why: scripts see the
        // exit status, people the reason.
        MachineCase{"FieldWithoutAnyTable",
                    "",
                    nullptr,
                    "--field systemProductName",
                    {},
                    kNoTable +
                        "\nvarnet-query: systemProductName: no answer: neither the firmware's "
                        "table nor the kernel's id files could be read",
                    1},
        MachineCase{"FieldOfAMissingIdFile",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "--field systemSerialNumber",
                    {},
                    kDenied + "\nvarnet-query: systemSerialNumber: no answer: "
                              "/sys/class/dmi/id/product_serial: no such file or directory",
                    1},
        MachineCase{"FieldOfARootOnlyIdFile",
                    std::string(kServeTable) + kRootOnly + kIdFiles +
                        "echo KW-1 > $ids/product_serial && chmod 0400 $ids/product_serial && ",
                    "65534",
                    "--field systemSerialNumber",
                    {},
                    kDenied + "\nvarnet-query: systemSerialNumber: no answer: "
                              "/sys/class/dmi/id/product_serial: permission denied",
                    1},
        MachineCase{"FieldTheIdFilesLack",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "--field oemString1",
                    {},
                    kDenied + "\nvarnet-query: oemString1: no answer: the kernel's id files do not "
                              "hold it",
                    1},
        MachineCase{"VersionWithoutTheEntryPoint",
                    std::string(kServeTable) + kRootOnly + kIdFiles,
                    "65534",
                    "--field smbiosMajorVersion",
                    {},
                    kDenied + "\nvarnet-query: smbiosMajorVersion: no answer: "
                              "/sys/firmware/dmi/tables/smbios_entry_point: permission denied",
                    1},
        MachineCase{"SourceIsAlwaysAnswered", "", nullptr, "--field source", {"none"}, ""},
        MachineCase{"Nothing", "", nullptr, "", {"vendor: \"UNKNOWN\"", "source: none"}, kNoTable}),
    CaseName());

// --save-table: what it writes is the raw layout that --table reads back.

// The bytes of `path`, for comparing a saved table byte for byte.
Bytes FileBytes(const std::string &path) {
  const std::string text = ReadFile(path);
  return Bytes(text.begin(), text.end());
}

// A record as JSON without what says which file or source it came from.
nlohmann::json RecordWithout(const std::string &json, std::initializer_list<const char *> keys) {
  nlohmann::json record = ParseJson(json);
  for (const char *key : keys) record.erase(key);
  return record;
}

// The names in `folder` that a write left beside its file.
std::vector<std::string> PartialFiles(const TempFolder &folder) {
  std::istringstream names(RunCommand("ls -A " + Quote(folder.path())).out);
  std::vector<std::string> partial;
  for (std::string name; std::getline(names, name);)
    if (name.find(".partial-") != std::string::npos) partial.push_back(name);
  return partial;
}

// Each corpus table, in its raw layout and as its source had it (dump,
// tables folder, DMI file), saves as the corpus's raw table byte for byte,
// and reads back as the record the original gives.
TEST(Tool, SavedCorpusTablesAreTheirRawTablesAndDecodeAlike) {
  const std::vector<ManifestRow> rows = ManifestOrSkip();
  if (rows.empty()) GTEST_SKIP() << "no corpus in " << VARNET_CORPUS_DIR;
  TempFolder folder;
  const std::string saved = folder / "saved.rsmb";
  for (const ManifestRow &row : rows) {
    const Bytes raw = FileBytes(std::string(VARNET_CORPUS_DIR) + "/" + row.name + ".rsmb");
    for (const std::string &path : TablePaths(row)) {
      const ToolRun save = RunTool("--table " + Quote(path) + " --save-table " + Quote(saved));
      ASSERT_EQ(save.status, 0) << path << ": " << save.err;
      EXPECT_EQ(save.out, "") << path;
      EXPECT_TRUE(FileBytes(saved) == raw) << path;
      const ToolRun original = RunTool("--table " + Quote(path) + " --json");
      const ToolRun back = RunTool("--table " + Quote(saved) + " --json");
      ASSERT_EQ(back.status, 0) << path << ": " << back.err;
      EXPECT_EQ(RecordWithout(back.out, {"table"}), RecordWithout(original.out, {"table"})) << path;
    }
  }
}

// The header as each format gives its version, and its length made exact.
struct SaveLayoutCase {
  const char *name;
  const char *file;    // written in a fresh folder; "DMI" with an entry point beside it
  Bytes content;       // its bytes
  const char *format;  // --format, or "" to recognise it
  Bytes header;        // the 8 bytes the saved table must start with
};

class ToolSaveLayout : public ::testing::TestWithParam<SaveLayoutCase> {};

// A small table's stream: a BIOS and a system structure.
Bytes SmallStream() {
  TableBuilder t;
  t.Add(0, Fields(0x12, {{0x04, 1}}), {"Wren"}).Add(1, Fields(0x08, {{0x05, 1}}), {"Model"});
  return t.Stream();
}

Bytes Concat(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A dmidecode dump: its entry point padded to the 0x20 bytes before the stream.
Bytes Dump(Bytes entryPoint) {
  entryPoint.resize(0x20);
  return Concat(entryPoint, SmallStream());
}

const std::uint8_t kSmallSize = static_cast<std::uint8_t>(SmallStream().size());

TEST_P(ToolSaveLayout, WritesTheHeaderExactlyThenTheStructures) {
  const SaveLayoutCase &c = GetParam();
  TempFolder folder;
  const std::string path = folder / c.file;
  WriteFile(path, c.content);
  if (std::string(c.file) == "DMI") WriteFile(folder / "smbios_entry_point", EntryPoint(2, 7));
  const std::string saved = folder / "saved.rsmb";
  const std::string format = *c.format ? std::string(" --format ") + c.format : "";
  const ToolRun run = RunTool("--table " + Quote(path) + format + " --save-table " + Quote(saved));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(FileBytes(saved) == Concat(c.header, SmallStream())) << "header and stream";
  const ToolRun back = RunTool("--table " + Quote(saved) + " --field biosVendor");
  EXPECT_EQ(back.out, "Wren\n") << back.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolSaveLayout,
    ::testing::Values(
        SaveLayoutCase{"Raw",
                       "t.rsmb",
                       Concat({0, 3, 2, 0, kSmallSize, 0, 0, 0}, SmallStream()),
                       "",
                       {0, 3, 2, 0, kSmallSize, 0, 0, 0}},
        // The header's bytes stay as they were, the calling method's among them.
        SaveLayoutCase{"RawCallingMethod",
                       "t.rsmb",
                       Concat({7, 3, 5, 1, kSmallSize, 0, 0, 0}, SmallStream()),
                       "",
                       {7, 3, 5, 1, kSmallSize, 0, 0, 0}},
        SaveLayoutCase{
            "RawAnnouncingMore",
            "t.rsmb",
            Concat({0, 3, 2, 0, static_cast<std::uint8_t>(kSmallSize + 9), 1, 0, 0}, SmallStream()),
            "raw",
            {0, 3, 2, 0, kSmallSize, 0, 0, 0}},
        SaveLayoutCase{"Bare", "t.bin", SmallStream(), "", {0, 0, 0, 0, kSmallSize, 0, 0, 0}},
        SaveLayoutCase{"Dump64",
                       "t.bin",
                       Dump({'_', 'S', 'M', '3', '_', 0, 0x18, 3, 5, 1}),
                       "",
                       {0, 3, 5, 1, kSmallSize, 0, 0, 0}},
        SaveLayoutCase{"Dump32",
                       "t.bin",
                       Dump({'_', 'S', 'M', '_', 0, 0x1F, 2, 8}),
                       "",
                       {0, 2, 8, 0, kSmallSize, 0, 0, 0}},
        SaveLayoutCase{
            "TablesFolder", "DMI", SmallStream(), "", {0, 2, 7, 0, kSmallSize, 0, 0, 0}}),
    CaseName());

// What cannot be saved is refused with the reason, exit 1, and leaves the
// file there as it was and nothing beside it.
TEST(Tool, SaveRefusesWhatItCannotWriteAndLeavesTheFileAsItWas) {
  TempFolder folder;
  const std::string old = folder / "old.rsmb", link = folder / "link.rsmb";
  WriteFile(old, {'o', 'l', 'd'});
  ASSERT_EQ(symlink("old.rsmb", link.c_str()), 0);
  WriteFile(folder / "random.bin", Bytes(64, 0xA5));
  const std::string sample = " --table " + Quote(VARNET_SAMPLE_TABLE);
  const std::string tree = std::string(VARNET_TREE_CORPUS_DIR) + "/no-model.dtb";
  const std::pair<std::string, std::string> cases[] = {
      {sample + " --save-table " + Quote(folder.path()), folder.path() + ": is a folder"},
      {sample + " --save-table " + Quote(folder / "none/t.rsmb"),
       folder / "none/t.rsmb: no such file or directory"},
      {sample + " --save-table /dev/null", "/dev/null: not a regular file"},
      {sample + " --save-table " + Quote(link),
       link + ": a symbolic link; name the file it points to"},
      {" --table " + Quote(folder / "random.bin") + " --save-table " + Quote(old),
       folder / "random.bin: not an SMBIOS table (not a raw table, a dmidecode dump or a "
                "structure stream)"},
      {" --table " + Quote(folder / "none.rsmb") + " --save-table " + Quote(old),
       folder / "none.rsmb: no such file or directory"},
      {" --table " + Quote(tree) + " --save-table " + Quote(old),
       tree + ": a device tree, not an SMBIOS table: OpenDeviceTable reads the .dtb itself"},
  };
  for (const auto &[arguments, message] : cases) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "varnet-query: " + message) << arguments;
  }
  EXPECT_EQ(ReadFile(old), "old");
  EXPECT_EQ(PartialFiles(folder), std::vector<std::string>{});
  // A regular file is replaced.
  const ToolRun replaced = RunTool(sample + " --save-table " + Quote(old));
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_TRUE(FileBytes(old) == FileBytes(VARNET_SAMPLE_TABLE));
}

// A disk that fills up halfway leaves the old file whole, and no partial
// one (a small tmpfs in a private mount namespace, which needs root).
TEST(Tool, SaveOnAFullDiskLeavesTheFileAsItWas) {
  TempFolder folder;
  if (RunCommand("unshare -m mount -t tmpfs -o size=8k none " + Quote(folder.path())).status != 0) {
    if (std::getenv("CI")) FAIL() << "needs root and unshare";
    GTEST_SKIP() << "needs root and unshare to mount a small tmpfs";
  }
  const std::string large = std::string(VARNET_CORPUS_DIR) + "/uroot-VMWare.rsmb";  // 29 KB
  if (access(large.c_str(), R_OK) != 0) GTEST_SKIP() << "no corpus table " << large;
  const std::string script =
      "mount -t tmpfs -o size=8k none \"$dir\" && printf old > \"$dir/t\" && " +
      ToolAt(VARNET_QUERY) + " --table \"$large\" --save-table \"$dir/t\"; " +
      "echo \"status $?\"; cat \"$dir/t\"; echo; ls -A \"$dir\"";
  const ToolRun run = RunCommand("env dir=" + Quote(folder.path()) + " large=" + Quote(large) +
                                 " unshare -m sh -c " + Quote(script));
  EXPECT_EQ(run.out, "status 1\nold\nt\n");
  EXPECT_EQ(run.err, "varnet-query: " + folder.path() + "/t: no space left on device\n");
}

// This machine's table as the library reads it: the firmware's, byte for
// byte as served; for an ordinary user the one made from the id files, said
// so; with none, a refusal that says why and no file.
struct SaveMachineCase {
  const char *name;
  std::string setup;  // as MachineCase's
  const char *user;
  int status;
  std::string err;  // "FILE" stands for the saved file's path
};

class ToolSaveMachine : public ::testing::TestWithParam<SaveMachineCase> {};

TEST_P(ToolSaveMachine, SavesTheTableTheLibraryReads) {
  if (!CanMakeUpAMachine())
    GTEST_SKIP() << "needs root and unshare to make up this machine's table";
  const SaveMachineCase &c = GetParam();
  TempFolder folder;
  ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);  // for the ordinary user
  const std::string saved = folder / "machine.rsmb";
  const ToolRun run = RunOnMadeUpMachine(c.setup, c.user, "--save-table " + Quote(saved));
  EXPECT_EQ(run.status, c.status);
  std::string err = c.err;
  if (err.find("FILE") != std::string::npos) err.replace(err.find("FILE"), 4, saved);
  EXPECT_EQ(run.err, err);
  EXPECT_EQ(run.out, "");
  if (c.status != 0) {
    EXPECT_NE(access(saved.c_str(), F_OK), 0) << "a file for no table";
    return;
  }
  // Its record is the machine's, but for saying where it came from.
  const ToolRun machine = RunOnMadeUpMachine(c.setup, c.user, "--record --json");
  const ToolRun back = RunTool("--table " + Quote(saved) + " --json");
  EXPECT_EQ(RecordWithout(back.out, {"table", "source", "identitySource", "systemUuidNote"}),
            RecordWithout(machine.out, {"source", "identitySource", "systemUuidNote"}))
      << back.err;
  if (c.user == nullptr) {
    EXPECT_TRUE(FileBytes(saved) == FileBytes(VARNET_SAMPLE_TABLE));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolSaveMachine,
    ::testing::Values(
        SaveMachineCase{"TheFirmwaresTable", kServeTable, nullptr, 0, ""},
        SaveMachineCase{"MadeFromTheIdFiles", std::string(kServeTable) + kRootOnly + kIdFiles,
                        "65534", 0,
                        "varnet-query: " + kDenied +
                            "\nvarnet-query: FILE: a table made from the kernel's id files, as "
                            "the library makes it: it holds only what they hold\n"},
        SaveMachineCase{"NoTable", "", nullptr, 1,
                        "varnet-query: " + kNoTable +
                            "\nvarnet-query: no table to save: neither the firmware's table nor "
                            "the kernel's id files could be read\n"}),
    CaseName());

std::string RealPath(const std::string &path) {
  char *resolved = realpath(path.c_str(), nullptr);
  const std::string real = resolved ? resolved : "(no " + path + ")";
  std::free(resolved);
  return real;
}

std::string LibraryLine(const std::string &path, const std::string &version) {
  return "varnet-query " VARNET_VERSION "\nlibrary: " + path + " " + version + "\n";
}

// What -V prints, or why it failed.
std::string Versions(const std::string &tool) {
  const ToolRun run = RunCommand(ToolAt(tool) + " -V");
  return run.status == 0 ? run.out : run.out + run.err;
}

// `cmake --install` of this build into `prefix`.
bool InstallInto(const TempFolder &prefix) {
  return std::system(("'" CMAKE_COMMAND "' --install '" VARNET_BUILD_DIR "' --prefix " +
                      Quote(prefix.path()) + " >/dev/null")
                         .c_str()) == 0;
}

// Installed, the tool finds the library in the install's lib/; copied
// beside the library, it finds it there; without one it names what it
// looked for.
TEST(Tool, LoadsTheLibraryAsAHostDoes) {
  TempFolder prefix;
  ASSERT_TRUE(InstallInto(prefix));
  const ToolRun installed = RunCommand(ToolAt(prefix / "bin/varnet-query"));
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.out.find("vendor: \""), 0u) << installed.out;
  const std::string library = "libvarnet.so." VARNET_VERSION;
  EXPECT_EQ(Versions(prefix / "bin/varnet-query"),
            LibraryLine(RealPath(prefix / ("lib/" + library)), "(version " VARNET_VERSION ")"));

  TempFolder alone;
  ASSERT_EQ(
      std::system(("cp " + Quote(prefix / "bin/varnet-query") + " " + Quote(alone.path())).c_str()),
      0);
  // A libvarnet1 in the loader's cache (a .deb test of another build, run
  // meanwhile) comes before the folder beside the tool, as for a host.
  const bool systemHasOne = RunCommand("/sbin/ldconfig -p | grep -q libvarnet.so.1").status == 0;
  if (!systemHasOne) {
    const ToolRun missing = RunCommand(ToolAt(alone / "varnet-query"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("libvarnet.so.1"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("or beside this program"), std::string::npos) << missing.err;
    const ToolRun versions = RunCommand(ToolAt(alone / "varnet-query") + " -V");
    EXPECT_EQ(versions.status, 1);
    EXPECT_EQ(versions.out, "varnet-query " VARNET_VERSION "\n");
    EXPECT_NE(versions.err.find("libvarnet.so.1"), std::string::npos) << versions.err;
  }
  ASSERT_EQ(
      std::system(
          ("cp -P " + Quote(prefix.path()) + "/lib/libvarnet.so* " + Quote(alone.path())).c_str()),
      0);
  if (systemHasOne) GTEST_SKIP() << "a libvarnet.so.1 in the loader's cache comes first";
  const ToolRun beside = RunCommand(ToolAt(alone / "varnet-query"));
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, installed.out);
  EXPECT_EQ(Versions(alone / "varnet-query"),
            LibraryLine(RealPath(alone / library), "(version " VARNET_VERSION ")"));
  // Copied without its links, the library's name no longer says its version.
  ASSERT_EQ(std::system(("cd " + Quote(alone.path()) + " && rm libvarnet.so.1 && mv " + library +
                         " libvarnet.so.1")
                            .c_str()),
            0);
  EXPECT_EQ(Versions(alone / "varnet-query"),
            LibraryLine(RealPath(alone / "libvarnet.so.1"),
                        "(version unknown: its file name carries none)"));
}

// Installed, the man page is compressed as Debian wants it (gzip -9n: no
// name or time in the header), man reads it without a warning, and it
// names every option the help names.
TEST(Tool, ManPageIsInstalledAndCoversTheOptions) {
  TempFolder prefix;
  ASSERT_TRUE(InstallInto(prefix));
  const std::string page = ReadFile(VARNET_MAN_PAGE);
  const std::string installed = prefix / "share/man/man1/varnet-query.1.gz";
  const std::string gzip = ReadFile(installed);
  ASSERT_GE(gzip.size(), 10u) << installed;
  EXPECT_EQ(gzip.substr(0, 8), std::string("\x1f\x8b\x08\0\0\0\0\0", 8)) << "a name or a time";
  EXPECT_EQ(gzip[8], 2) << "not gzip -9";
  EXPECT_EQ(RunCommand("gzip -dc " + Quote(installed)).out, page);
  if (RunCommand("man --version").status != 0) {
    if (std::getenv("CI")) FAIL() << "needs man (Debian package man-db)";
  } else {
    // As lintian reads it.
    const ToolRun man = RunCommand(
        "env LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
        Quote(installed) + " >/dev/null");
    EXPECT_EQ(man.status, 0);
    EXPECT_EQ(man.err, "");
  }
  const std::string help = RunTool("--help").out;
  const std::regex option(R"((?:^|[ \[(])(-[a-zA-Z]|--[a-z][a-z-]*))");
  int named = 0;
  for (auto m = std::sregex_iterator(help.begin(), help.end(), option); m != std::sregex_iterator();
       ++m, ++named) {
    const std::string name = (*m)[1];
    std::string roff;  // as the page writes it: each hyphen a minus sign
    for (const char c : name) roff += c == '-' ? "\\-" : std::string(1, c);
    EXPECT_NE(page.find(roff), std::string::npos) << name;
  }
  EXPECT_GE(named, 8);
}

}  // namespace
}  // namespace varnet::testing

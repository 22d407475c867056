// varnet-query: what Varnet answers on this machine, or for a saved table.
#if defined(_WIN32)
#include <windows.h>

#include "tools/varnet-query/wide_paths.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/device_fields.h"
#include "api/varnet.h"
#include "identity/hardware_ids.h"
#include "tools/varnet-query/delimited_output.h"
#include "tools/varnet-query/device_library.h"
#include "tools/varnet-query/hardware_id_output.h"
#include "tools/varnet-query/json_string.h"
#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/messages.h"
#include "tools/varnet-query/options.h"
#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/record_output.h"
#include "tools/varnet-query/table_formats.h"
#include "tools/varnet-query/tree_file.h"
#include "tools/varnet-query/write_table_file.h"
#if !defined(_WIN32)
#include "tools/varnet-query/write_id_files.h"
#endif

namespace varnet::tool {
namespace {

// Reads this machine's table as the library does, says on stderr why the
// firmware's own table could not be read, and answers where it came from.
TableSource ReadMachineTable(std::vector<std::uint8_t> *raw) {
  std::uint8_t room[kTableRoomSize];
  const FirmwareTable table = FetchFirmwareTable(room);
  if (table.raw != nullptr) raw->assign(table.raw, table.raw + table.size);
  FreeFirmwareTable(table, room);
  const std::string why = WhyTableUnread(table.tableError);
  if (!why.empty()) Complain(why);
  return table.source;
}

bool LoadOrComplain(DeviceExports *exports) {
  std::string error;
  if (LoadDeviceLibrary(exports, &error)) return true;
  Complain(error);
  return false;
}

int PrintVersions() {
  std::puts("varnet-query " VARNET_VERSION);
  DeviceExports exports;
  if (!LoadOrComplain(&exports)) return 1;
  std::printf("library: %s\n", EscapeForTerminal(DescribeDeviceLibrary(exports)).c_str());
  return 0;
}

int PrintAnswers() {
  DeviceExports exports;
  if (!LoadOrComplain(&exports)) return 1;
  char vendor[1023], model[1023];
  exports.getDeviceVendor(vendor);
  exports.getDeviceModel(model);
  // The exports do not say where their answers came from; the same read
  // tells.
  std::vector<std::uint8_t> raw;
  const TableSource source = ReadMachineTable(&raw);
  std::printf("vendor: %s\nmodel: %s\nsource: %s\n", QuoteForPerson(vendor).c_str(),
              QuoteForPerson(model).c_str(), SourceName(source));
  return 0;
}

// One a line, or with --json one array on one line.
int PrintFieldNames(bool json) {
  if (!json) {
    for (std::size_t field = 0; field < kFieldCount; ++field) std::puts(DeviceFieldName(field));
    return 0;
  }
  std::string names = "[";
  for (std::size_t field = 0; field < kFieldCount; ++field)
    names += (field ? ", " : "") + JsonString(DeviceFieldName(field));
  std::puts((names + "]").c_str());
  return 0;
}

// The fields asked for, by number, in the order asked; with --csv or --tsv
// and no --field, every field.
std::vector<std::size_t> FieldNumbers(const Options &options) {
  std::vector<std::size_t> fields;
  for (const std::string &name : options.fields)
    fields.push_back(static_cast<std::size_t>(FindDeviceField(name.c_str())));
  if (fields.empty() && Delimited(options)) {
    for (std::size_t field = 0; field < kFieldCount; ++field) fields.push_back(field);
  }
  return fields;
}

// Only fields, not the record: with --field, --csv or --tsv.
bool FieldsOnly(const Options &options) { return options.haveField || Delimited(options); }

Separator SeparatorOf(const Options &options) {
  return options.csv ? Separator::kComma : Separator::kTab;
}

// With --csv or --tsv, the line of names: "table" first for saved tables.
void PrintHeaderLine(const Options &options) {
  std::vector<std::string> names;
  if (options.haveTable) names.emplace_back("table");
  for (const std::size_t field : FieldNumbers(options)) names.emplace_back(DeviceFieldName(field));
  PrintDelimitedLine(names, SeparatorOf(options), stdout);
}

// The fields' answers: their bytes as they are, for scripts, one line each;
// with --json one object of them all (no newline after it), with the
// table's path if `table` is not null; with --csv or --tsv one line, the
// path first if `table` is not null.
int PrintFields(const std::vector<std::size_t> &fields, const std::vector<std::string> &answers,
                const std::string *table, const Options &options) {
  if (options.json) {
    PrintFieldsJson(fields, answers, table, stdout);
    return 0;
  }
  if (Delimited(options)) {
    std::vector<std::string> cells;
    if (table != nullptr) cells.push_back(*table);
    cells.insert(cells.end(), answers.begin(), answers.end());
    PrintDelimitedLine(cells, SeparatorOf(options), stdout);
    return 0;
  }
  for (const std::string &answer : answers) {
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}

// The fields as GetDeviceField gives them: this machine's through the
// library, as a host gets them. When one comes from no table, none is
// printed, and each such one is named with the reason.
int PrintMachineFields(const Options &options) {
  DeviceExports exports;
  if (!LoadOrComplain(&exports)) return 1;
  if (exports.getDeviceField == nullptr) {
    Complain("the library has no GetDeviceField: it is older than 1.1.0");
    return 1;
  }
  const std::vector<std::size_t> fields = FieldNumbers(options);
  std::vector<std::string> answers;
  for (const std::size_t field : fields) {
    char text[VARNET_BUFFER_SIZE];
    const int length = exports.getDeviceField(DeviceFieldName(field), text);
    answers.emplace_back(text, length > 0 ? static_cast<std::size_t>(length) : 0);
  }
  // An identity field's answer is its own source's, which may be a device tree.
  char source[VARNET_BUFFER_SIZE], identitySource[VARNET_BUFFER_SIZE];
  exports.getDeviceField("source", source);
  exports.getDeviceField("identitySource", identitySource);
  std::vector<std::string> whys;
  for (const std::size_t field : fields) {
    const std::string why =
        WhyFieldUnanswered(field, field < kDeviceFieldCount ? source : identitySource);
    if (!why.empty()) whys.push_back(why);
  }
  if (!whys.empty()) {
    std::vector<std::uint8_t> raw;
    ReadMachineTable(&raw);  // says why the firmware's own table was not read
    for (const std::string &why : whys) Complain(why);
    return 1;
  }
  if (Delimited(options)) PrintHeaderLine(options);
  PrintFields(fields, answers, nullptr, options);
  if (options.json) std::fputc('\n', stdout);
  return 0;
}

// A saved table's fields, as GetDeviceField would give them on the machine
// the table came from.
int PrintTableFields(const SmbiosInfo &info, const ComputerIdentity &identity,
                     const Options &options, const std::string *table) {
  const std::vector<std::size_t> fields = FieldNumbers(options);
  std::vector<std::string> answers;
  for (const std::size_t field : fields) {
    char text[VARNET_BUFFER_SIZE];
    const std::size_t length = field < kDeviceFieldCount
                                   ? WriteDeviceField(info, field, text, sizeof text)
                                   : WriteIdentityField(identity, field, text, sizeof text);
    answers.emplace_back(text, length);
  }
  return PrintFields(fields, answers, table, options);
}

// The record, or with --hwids the hardware IDs, as text or as JSON (no
// newline after it), with the table's path if `table` is not null.
int PrintRecord(const SmbiosInfo &info, const HardwareIdParts &parts,
                const ComputerIdentity &identity, const char *source, const std::string *table,
                const Options &options) {
  if (options.hardwareIds) {
    if (options.json)
      PrintHardwareIdsJson(parts, table, IdentitySourceName(identity.source), stdout);
    else
      PrintHardwareIds(parts, stdout);
    return 0;
  }
  RecordContext context;
  context.source = source;
  context.identity = &identity;
  context.table = table;
  (options.json ? PrintRecordJson : PrintRecordText)(info, context, stdout);
  return 0;
}

int PrintMachineRecord(const Options &options) {
  std::vector<std::uint8_t> raw;
  const TableSource source = ReadMachineTable(&raw);
  SmbiosInfo info(raw.data(), raw.size());
  info.source = source;
  HardwareIdParts parts;
  ReadHardwareIdParts(raw.data(), raw.size(), parts);
  // The device tree gives what the table lacks, and all where there is none.
  TreeFile tree;
  ReadMachineTree(&tree);
  AddTreeHardwareIdParts(tree.root, parts);
  const bool fromTree = source == TableSource::kNone && tree.root.found();
  const ComputerIdentity identity =
      fromTree ? TreeIdentity(tree.names, parts)
               : TableIdentity({raw.data(), raw.size(), source}, info, parts);
  PrintRecord(info, parts, identity, SourceName(source), nullptr, options);
  if (options.json) std::fputc('\n', stdout);
  return options.hardwareIds && source == TableSource::kNone && !fromTree ? 1 : 0;
}

int WriteIdFilesOrComplain(const std::vector<std::uint8_t> &raw, const std::string &folder) {
#if defined(_WIN32)
  (void)raw, (void)folder;
  return 1;  // not offered: the options refuse it
#else
  std::string error;
  if (WriteIdFiles(raw, folder, &error)) return 0;
  Complain(error);
  return 1;
#endif
}

// A saved file that cannot be read: said on stderr, and in a JSON array of
// tables (`table`, its path, not null) an object of its path and the error.
// With --csv or --tsv it has no line.
int Unreadable(const std::string &error, const std::string *table, const Options &options) {
  Complain(error);
  if (table != nullptr && options.json)
    std::printf("{\"table\": %s, \"error\": %s}", JsonString(*table).c_str(),
                JsonString(error).c_str());
  return 1;
}

// A saved device tree, as the library answers on its board: no table, so
// the record's source is none, and the identity is the tree's.
int PrintTree(const TreeFile &tree, const std::string &path, const Options &options,
              const std::string *table) {
  if (!tree.error.empty()) {
    return Unreadable(tree.error, table, options);
  }
  if (options.haveIdFolder) {
    Complain(path + ": a device tree, which has no id files");
    return 1;
  }
  const SmbiosInfo info(nullptr, 0);
  const ComputerIdentity identity = TreeFileIdentity(tree);
  if (FieldsOnly(options)) return PrintTableFields(info, identity, options, table);
  return PrintRecord(info, tree.parts, identity, SourceName(TableSource::kNone),
                     options.json ? &path : nullptr, options);
}

// One saved table's answers. In an array of tables (`table`, its path, not
// null) the object carries the path, and a table that cannot be read is an
// object of its path and the error.
int PrintTable(const std::string &path, const Options &options, const std::string *table) {
  TreeFile tree;
  if (LoadTreeFile(path, &tree)) return PrintTree(tree, path, options, table);
  const LoadedTable loaded = LoadTable(path, options.format);
  if (!loaded.error.empty()) {
    return Unreadable(loaded.error, table, options);
  }
  if (!loaded.warning.empty()) Complain(loaded.warning);
  if (options.haveIdFolder) return WriteIdFilesOrComplain(loaded.raw, options.idFolder);
  SmbiosInfo info(loaded.raw.data(), loaded.raw.size());
  info.source = TableSource::kFirmware;  // as on the machine the table came from
  HardwareIdParts parts;
  ReadHardwareIdParts(loaded.raw.data(), loaded.raw.size(), parts);
  // A saved table speaks as the firmware's own would on its machine.
  const ComputerIdentity identity =
      TableIdentity({loaded.raw.data(), loaded.raw.size(), TableSource::kFirmware}, info, parts);
  if (FieldsOnly(options)) return PrintTableFields(info, identity, options, table);
  // A record and the hardware IDs say which file they came from.
  return PrintRecord(info, parts, identity, SourceName(info.source), options.json ? &path : nullptr,
                     options);
}

// With --csv or --tsv, a line of names, then a line for each table that
// can be read, in order.
int PrintTableLines(const Options &options) {
  PrintHeaderLine(options);
  int status = 0;
  for (const std::string &path : options.tables) {
    if (PrintTable(path, options, &path) != 0) status = 1;
  }
  return status;
}

// One table as one output; several, with --json, as an array in order.
int PrintTables(const Options &options) {
  if (Delimited(options)) return PrintTableLines(options);
  if (options.tables.size() == 1) {
    const int status = PrintTable(options.tables[0], options, nullptr);
    if (status == 0 && options.json) std::fputc('\n', stdout);
    return status;
  }
  int status = 0;
  std::fputs("[\n", stdout);
  for (std::size_t i = 0; i < options.tables.size(); ++i) {
    if (i != 0) std::fputs(",\n", stdout);
    if (PrintTable(options.tables[i], options, &options.tables[i]) != 0) status = 1;
  }
  std::fputs("\n]\n", stdout);
  return status;
}

// --save-table: `raw` into FILE in the raw layout, its header's length exact.
int SaveTable(const std::vector<std::uint8_t> &raw, const std::string &file) {
  std::string error;
  if (WriteTableFile(ExactRawTable(raw), file, &error)) return 0;
  Complain(error);
  return 1;
}

// This machine's table, as the library reads it; none is refused, saying why.
int SaveMachineTable(const std::string &file) {
  std::vector<std::uint8_t> raw;
  const TableSource source = ReadMachineTable(&raw);  // says why not the firmware's own
  if (source == TableSource::kNone) {
    TreeFile tree;
    ReadMachineTree(&tree);
    const std::string board =
        tree.root.found() ? "; this board is described by a device tree, not a table" : "";
    Complain("no table to save: " + WhyNoTable() + board);
    return 1;
  }
  if (source == TableSource::kIdFiles)
    Complain(file + ": a table made from the kernel's id files, as the library makes it: " +
             "it holds only what they hold");
  return SaveTable(raw, file);
}

// The saved table given with --table, converted to the raw layout; a device
// tree is no SMBIOS table, and OpenDeviceTable takes the .dtb itself.
int SaveGivenTable(const Options &options) {
  const std::string &path = options.tables[0];
  TreeFile tree;
  if (LoadTreeFile(path, &tree)) {
    Complain(path + ": a device tree, not an SMBIOS table: OpenDeviceTable reads the .dtb itself");
    return 1;
  }
  const LoadedTable loaded = LoadTable(path, options.format);
  if (!loaded.error.empty()) return Unreadable(loaded.error, nullptr, options);
  if (!loaded.warning.empty()) Complain(loaded.warning);
  return SaveTable(loaded.raw, options.saveFile);
}

// Output that did not reach its file (a full disk, a closed descriptor) is
// a failure, whatever the run found.
int FinishOutput(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int flushError = errno;
  if (std::fclose(stdout) == 0 && flushed) return status;
  const int error = flushError ? flushError : errno;
  Complain("cannot write the output: " + (error ? ErrnoReason(error) : "write error"));
  return 1;
}

int Run(const std::vector<std::string> &arguments) {
  Options options;
  const int status = ParseArguments(arguments, &options);
  if (status >= 0) return FinishOutput(status);
  if (options.version) return FinishOutput(PrintVersions());
  if (options.listFields) return FinishOutput(PrintFieldNames(options.json));
  if (options.haveSaveFile)
    return FinishOutput(options.haveTable ? SaveGivenTable(options)
                                          : SaveMachineTable(options.saveFile));
  UseTextEncoding(options.encoding);
  if (options.haveTable) return FinishOutput(PrintTables(options));
  if (FieldsOnly(options)) return FinishOutput(PrintMachineFields(options));
  if (options.record || options.hardwareIds) return FinishOutput(PrintMachineRecord(options));
  return FinishOutput(PrintAnswers());
}

}  // namespace
}  // namespace varnet::tool

#if defined(_WIN32)
// Wide arguments, so that a path outside the ANSI code page arrives whole.
int wmain(int argc, wchar_t **argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(varnet::tool::Utf8FromWide(argv[i]));
  // The output is UTF-8, as the exports' answers are; the console gets its
  // own code page back afterwards.
  const UINT consoleCodePage = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  const int status = varnet::tool::Run(arguments);
  if (consoleCodePage != 0) SetConsoleOutputCP(consoleCodePage);
  return status;
}
#else
int main(int argc, char **argv) { return varnet::tool::Run({argv + 1, argv + argc}); }
#endif

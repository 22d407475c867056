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
#include "tools/varnet-query/device_library.h"
#include "tools/varnet-query/hardware_id_output.h"
#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/messages.h"
#include "tools/varnet-query/options.h"
#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/record_output.h"
#include "tools/varnet-query/table_formats.h"
#include "tools/varnet-query/tree_file.h"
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

int PrintFieldNames() {
  for (std::size_t field = 0; field < kFieldCount; ++field) std::puts(DeviceFieldName(field));
  return 0;
}

// A field's answer: its bytes as they are, for scripts, and a newline; or
// with --json an object of the one field.
int PrintField(std::size_t field, const std::string &answer, bool json) {
  if (json) {
    PrintFieldJson(field, answer, stdout);
  } else {
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}

// One field as GetDeviceField gives it: this machine's through the library,
// as a host gets it. An answer that comes from no table is refused, with
// the reason.
int PrintMachineField(const Options &options) {
  DeviceExports exports;
  if (!LoadOrComplain(&exports)) return 1;
  if (exports.getDeviceField == nullptr) {
    Complain("the library has no GetDeviceField: it is older than 1.1.0");
    return 1;
  }
  char text[VARNET_BUFFER_SIZE], source[VARNET_BUFFER_SIZE];
  const int length = exports.getDeviceField(options.field.c_str(), text);
  const auto field = static_cast<std::size_t>(FindDeviceField(options.field.c_str()));
  // An identity field's answer is its own source's, which may be a device tree.
  exports.getDeviceField(field < kDeviceFieldCount ? "source" : "identitySource", source);
  const std::string why = WhyFieldUnanswered(field, source);
  if (!why.empty()) {
    std::vector<std::uint8_t> raw;
    ReadMachineTable(&raw);  // says why the firmware's own table was not read
    Complain(why);
    return 1;
  }
  return PrintField(field, std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0),
                    options.json);
}

// A saved table's field, as GetDeviceField would give it on the machine the
// table came from.
int PrintTableField(const SmbiosInfo &info, const ComputerIdentity &identity,
                    const Options &options) {
  char text[VARNET_BUFFER_SIZE];
  const auto field = static_cast<std::size_t>(FindDeviceField(options.field.c_str()));
  const std::size_t length = field < kDeviceFieldCount
                                 ? WriteDeviceField(info, field, text, sizeof text)
                                 : WriteIdentityField(identity, field, text, sizeof text);
  return PrintField(field, std::string(text, length), options.json);
}

int PrintRecord(const SmbiosInfo &info, const ComputerIdentity &identity, const char *source,
                bool json) {
  RecordContext context;
  context.source = source;
  context.identity = &identity;
  (json ? PrintRecordJson : PrintRecordText)(info, context, stdout);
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
  if (options.hardwareIds) {
    PrintHardwareIds(parts, stdout);
    return source == TableSource::kNone && !fromTree ? 1 : 0;
  }
  const ComputerIdentity identity =
      fromTree ? TreeIdentity(tree.names, parts)
               : TableIdentity({raw.data(), raw.size(), source}, info, parts);
  return PrintRecord(info, identity, SourceName(source), options.json);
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

// A saved device tree, as the library answers on its board: no table, so
// the record's source is none, and the identity is the tree's.
int PrintTree(const TreeFile &tree, const Options &options) {
  if (!tree.error.empty()) {
    Complain(tree.error);
    return 1;
  }
  if (options.haveIdFolder) {
    Complain(options.table + ": a device tree, which has no id files");
    return 1;
  }
  const SmbiosInfo info(nullptr, 0);
  const ComputerIdentity identity = TreeFileIdentity(tree);
  if (options.haveField) return PrintTableField(info, identity, options);
  if (options.hardwareIds) {
    PrintHardwareIds(tree.parts, stdout);
    return 0;
  }
  return PrintRecord(info, identity, SourceName(TableSource::kNone), options.json);
}

int PrintTable(const Options &options) {
  TreeFile tree;
  if (LoadTreeFile(options.table, &tree)) return PrintTree(tree, options);
  const LoadedTable table = LoadTable(options.table, options.format);
  if (!table.error.empty()) {
    Complain(table.error);
    return 1;
  }
  if (!table.warning.empty()) Complain(table.warning);
  if (options.haveIdFolder) return WriteIdFilesOrComplain(table.raw, options.idFolder);
  SmbiosInfo info(table.raw.data(), table.raw.size());
  info.source = TableSource::kFirmware;
  HardwareIdParts parts;
  ReadHardwareIdParts(table.raw.data(), table.raw.size(), parts);
  // A saved table speaks as the firmware's own would on its machine.
  const ComputerIdentity identity =
      TableIdentity({table.raw.data(), table.raw.size(), TableSource::kFirmware}, info, parts);
  if (options.haveField) return PrintTableField(info, identity, options);
  if (options.hardwareIds) {
    PrintHardwareIds(parts, stdout);
    return 0;
  }
  return PrintRecord(info, identity, nullptr, options.json);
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
  if (options.listFields) return FinishOutput(PrintFieldNames());
  UseTextEncoding(options.encoding);
  if (options.haveTable) return FinishOutput(PrintTable(options));
  if (options.haveField) return FinishOutput(PrintMachineField(options));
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

// varnet-query: what Varnet answers on this machine, or for a saved table.
#if defined(_WIN32)
#include <windows.h>

#include "tools/varnet-query/wide_paths.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api/device_fields.h"
#include "api/varnet.h"
#include "platform/little_endian.h"
#include "platform/raw_table.h"
#include "smbios/table_walk.h"
#include "tools/varnet-query/device_library.h"
#include "tools/varnet-query/machine_table.h"
#include "tools/varnet-query/options.h"
#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/record_output.h"
#include "tools/varnet-query/table_formats.h"

namespace varnet::tool {
namespace {

// Reads this machine's table as the library does, says on stderr why the
// firmware's own table could not be read, and answers where it came from.
TableSource ReadMachineTable(std::vector<std::uint8_t> *raw) {
  const FirmwareTable table = FetchFirmwareTable();
  if (table.raw != nullptr) raw->assign(table.raw, table.raw + table.size);
  std::free(table.raw);
  const std::string why = WhyTableUnread(table.tableError);
  if (!why.empty()) std::fprintf(stderr, "varnet-query: %s\n", why.c_str());
  return table.source;
}

int PrintAnswers() {
  DeviceExports exports;
  std::string error;
  if (!LoadDeviceLibrary(&exports, &error)) {
    std::fprintf(stderr, "varnet-query: %s\n", error.c_str());
    return 1;
  }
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

// Whether the stream the header announces (clamped to the file, as the
// decoder clamps it) starts with a structure.
bool HoldsAStructure(const std::vector<std::uint8_t> &raw) {
  if (raw.size() <= kRawHeaderSize) return false;
  const std::size_t held = raw.size() - kRawHeaderSize;
  const std::size_t announced = ReadLe32(raw.data() + 4);
  SmbiosStructure first;
  std::size_t next;
  return ReadStructureAt(raw.data() + kRawHeaderSize, announced < held ? announced : held, 0,
                         &first, &next);
}

// The bytes of a field's answer as they are, for scripts, and a newline.
int PrintFieldText(const char *text, std::size_t length) {
  std::fwrite(text, 1, length, stdout);
  std::fputc('\n', stdout);
  return 0;
}

// One field as GetDeviceField gives it: this machine's through the library,
// as a host gets it.
int PrintMachineField(const std::string &name) {
  DeviceExports exports;
  std::string error;
  if (!LoadDeviceLibrary(&exports, &error) || exports.getDeviceField == nullptr) {
    if (error.empty()) error = "the library has no GetDeviceField: it is older than 1.1.0";
    std::fprintf(stderr, "varnet-query: %s\n", error.c_str());
    return 1;
  }
  char text[VARNET_BUFFER_SIZE];
  const int length = exports.getDeviceField(name.c_str(), text);
  return PrintFieldText(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// A saved table's field, as GetDeviceField would give it on the machine the
// table came from: the firmware's table is its source.
int PrintTableField(SmbiosInfo &info, const std::string &name) {
  info.source = TableSource::kFirmware;
  char text[VARNET_BUFFER_SIZE];
  const auto field = static_cast<std::size_t>(FindDeviceField(name.c_str()));
  return PrintFieldText(text, WriteDeviceField(info, field, text, sizeof text));
}

int PrintRecord(const SmbiosInfo &info, const char *source, bool json) {
  (json ? PrintRecordJson : PrintRecordText)(info, source, stdout);
  return 0;
}

int PrintMachineRecord(bool json) {
  std::vector<std::uint8_t> raw;
  const TableSource source = ReadMachineTable(&raw);
  SmbiosInfo info(raw.data(), raw.size());
  info.source = source;
  return PrintRecord(info, SourceName(source), json);
}

int PrintTable(const Options &options) {
  const LoadedTable table = LoadTable(options.table, options.format);
  if (!table.error.empty()) {
    std::fprintf(stderr, "varnet-query: %s\n", table.error.c_str());
    return 1;
  }
  if (!HoldsAStructure(table.raw)) {
    std::fprintf(stderr, "varnet-query: %s: holds no SMBIOS structure\n", options.table.c_str());
    return 1;
  }
  SmbiosInfo info(table.raw.data(), table.raw.size());
  if (options.haveField) return PrintTableField(info, options.field);
  return PrintRecord(info, nullptr, options.json);
}

// Output that did not reach its file (a full disk, a closed descriptor) is
// a failure, whatever the run found.
int FinishOutput(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int flushError = errno;
  if (std::fclose(stdout) == 0 && flushed) return status;
  const int error = flushError ? flushError : errno;
  std::fprintf(stderr, "varnet-query: cannot write the output: %s\n",
               error ? ErrnoReason(error).c_str() : "write error");
  return 1;
}

int Run(const std::vector<std::string> &arguments) {
  Options options;
  const int status = ParseArguments(arguments, &options);
  if (status >= 0) return FinishOutput(status);
  UseTextEncoding(options.encoding);
  if (options.haveTable) return FinishOutput(PrintTable(options));
  if (options.record) return FinishOutput(PrintMachineRecord(options.json));
  if (options.haveField) return FinishOutput(PrintMachineField(options.field));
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

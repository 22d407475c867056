// varnet-query: what Varnet answers on this machine, or for a saved table.
#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdio>
#include <cstring>
#include <string>

#include "smbios/little_endian.h"
#include "smbios/raw_table.h"
#include "smbios/table_walk.h"
#include "tools/varnet-query/device_library.h"
#include "tools/varnet-query/record_output.h"
#include "tools/varnet-query/table_formats.h"

namespace varnet::tool {
namespace {

constexpr const char kUsage[] =
    "usage: varnet-query [--record | --table PATH [--format raw|dump-bin|sysfs|bare]] [--json]\n";
constexpr const char kHelp[] =
    "Shows what Varnet answers.\n"
    "  (no option)       load the library beside this program and print its two answers\n"
    "  --record          the whole record read from this machine's firmware\n"
    "  --table PATH      the whole record decoded from a saved table: a raw table, a\n"
    "                    dmidecode --dump-bin file, a /sys/firmware/dmi/tables folder,\n"
    "                    or a bare structure stream (recognised; --format overrides)\n"
    "  --json            with --record or --table: one JSON object\n"
    "  --help, --version\n"
    "Exit status: 0 success, 1 unreadable table, 2 bad arguments.\n";

struct Options {
  bool record = false;
  bool json = false;
  bool haveFormat = false;
  std::string table;
  TableFormat format = TableFormat::kDetect;
};

// 0 to go on, or the exit status to stop with (-1: stop with 0).
int ParseArguments(int argc, char **argv, Options *options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") return std::fputs(kHelp, stdout), std::fputs(kUsage, stdout), -1;
    if (arg == "--version") return std::puts("varnet-query " VARNET_VERSION), -1;
    if (arg == "--record") {
      options->record = true;
    } else if (arg == "--json") {
      options->json = true;
    } else if (arg == "--table" && hasValue) {
      options->table = argv[++i];
    } else if (arg == "--format" && hasValue && ParseTableFormat(argv[i + 1], &options->format)) {
      options->haveFormat = true;
      ++i;
    } else {
      std::fprintf(stderr, "varnet-query: unexpected argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  const bool tableMode = !options->table.empty();
  if ((options->record && tableMode) || (options->json && !options->record && !tableMode) ||
      (options->haveFormat && !tableMode)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return 0;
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
  std::printf("vendor: %s\nmodel: %s\n", QuoteForPerson(vendor).c_str(),
              QuoteForPerson(model).c_str());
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

int PrintRecord(const SmbiosInfo &info, bool json) {
  (json ? PrintRecordJson : PrintRecordText)(info, stdout);
  return 0;
}

int PrintTable(const Options &options) {
  const LoadedTable table = LoadTable(options.table, options.format);
  const char *reason = !table.error.empty()          ? table.error.c_str()
                       : !HoldsAStructure(table.raw) ? "holds no SMBIOS structure"
                                                     : nullptr;
  if (reason != nullptr) {
    std::fprintf(stderr, "varnet-query: %s: %s\n", options.table.c_str(), reason);
    return 1;
  }
  return PrintRecord(SmbiosInfo(table.raw.data(), table.raw.size()), options.json);
}

}  // namespace
}  // namespace varnet::tool

int main(int argc, char **argv) {
  using namespace varnet::tool;
#if defined(_WIN32)
  SetConsoleOutputCP(CP_UTF8);  // the output is UTF-8, as the exports' answers are
#endif
  Options options;
  const int status = ParseArguments(argc, argv, &options);
  if (status != 0) return status < 0 ? 0 : status;
  if (!options.table.empty()) return PrintTable(options);
  if (options.record) return PrintRecord(varnet::SmbiosInfo(), options.json);
  return PrintAnswers();
}

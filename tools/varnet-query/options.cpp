#include "tools/varnet-query/options.h"

#include <cstdio>

#include "api/device_fields.h"

namespace varnet::tool {
namespace {

constexpr const char kUsage[] =
    "usage: varnet-query [--record | --table PATH [--format raw|dump-bin|sysfs|bare]]\n"
    "                    [--field NAME | --json] [--encoding utf-8|ansi]\n";
constexpr const char kHelp[] =
    "Shows what Varnet answers.\n"
    "  (no option)        load the library as a host does and print its two answers\n"
    "  --record           the whole record read from this machine's firmware\n"
    "  --table PATH       the whole record decoded from a saved table: a raw table, a\n"
    "                     dmidecode --dump-bin file, a /sys/firmware/dmi/tables folder\n"
    "                     or its DMI file, or a bare structure stream (recognised;\n"
    "                     --format overrides)\n"
    "  --field NAME       one field, as the library's GetDeviceField gives it, and a\n"
    "                     newline: this machine's through the library, or with\n"
    "                     --table decoded from the saved table\n"
    "  --json             with --record or --table: one JSON object\n"
    "  --encoding ENC     with --record or --table: decode firmware text as utf-8 or\n"
    "                     through the ansi code page. The default is this system's own:\n"
    "                     UTF-8 on Linux; on Windows the ANSI code page, as varnet.dll\n"
    "                     decodes it on this machine, so a saved table from elsewhere\n"
    "                     may read differently there\n"
    "  -h, --help         this text\n"
    "  -V, --version      the version\n"
    "Exit status: 0 success, 1 unreadable table or output, 2 bad arguments.\n";
constexpr const char kFormats[] = "raw, dump-bin, sysfs or bare";
constexpr const char kEncodings[] = "utf-8 or ansi";

int Refuse(const std::string &what) {
  std::fprintf(stderr, "varnet-query: %s\n%s", what.c_str(), kUsage);
  return 2;
}

std::string FieldNames() {
  std::string names;
  for (std::size_t field = 0; field < kDeviceFieldCount; ++field)
    names += std::string(field ? ", " : "") + DeviceFieldName(field);
  return names;
}

bool ParseEncoding(const std::string &name, TextEncoding *encoding) {
  if (name == "utf-8") return *encoding = TextEncoding::kUtf8, true;
  if (name == "ansi") return *encoding = TextEncoding::kAnsi, true;
  return false;
}

// Takes the value of the option at `i`; a non-zero answer is the status.
int TakeValue(const std::vector<std::string> &arguments, std::size_t *i, Options *options) {
  const std::string &option = arguments[*i];
  const bool given = *i + 1 < arguments.size();
  const std::string value = given ? arguments[++*i] : std::string();
  bool *seen = option == "--table"    ? &options->haveTable
               : option == "--format" ? &options->haveFormat
               : option == "--field"  ? &options->haveField
                                      : &options->haveEncoding;
  if (*seen) return Refuse(option + " is given twice");
  *seen = true;
  if (option == "--table") {
    if (value.empty()) return Refuse("--table needs a path");
    options->table = value;
  } else if (option == "--field") {
    if (FindDeviceField(value.c_str()) < 0)
      return Refuse(
          (given ? "unknown field '" + value + "'" : std::string("--field needs a name")) +
          ": use one of " + FieldNames());
    options->field = value;
  } else if (option == "--format") {
    if (!given) return Refuse(std::string("--format needs one of ") + kFormats);
    if (!ParseTableFormat(value, &options->format))
      return Refuse("unknown format '" + value + "': use " + kFormats);
  } else {
    if (!given) return Refuse(std::string("--encoding needs ") + kEncodings);
    if (!ParseEncoding(value, &options->encoding))
      return Refuse("unknown encoding '" + value + "': use " + kEncodings);
    if (!CanDecode(options->encoding))
      return Refuse("--encoding " + value + " exists only on Windows; here text is UTF-8");
  }
  return 0;
}

// Options that cannot go together, named.
int CheckCombination(const Options &options) {
  if (options.haveField && (options.record || options.json))
    return Refuse("--field cannot go with --record or --json");
  if (options.record && options.haveTable) return Refuse("--record and --table cannot go together");
  if (options.json && !options.record && !options.haveTable)
    return Refuse("--json goes with --record or --table");
  if (options.haveFormat && !options.haveTable) return Refuse("--format goes with --table");
  if (options.haveEncoding && !options.record && !options.haveTable)
    return Refuse("--encoding goes with --record or --table");
  return -1;
}

}  // namespace

int ParseArguments(const std::vector<std::string> &arguments, Options *options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string &arg = arguments[i];
    if (arg == "-h" || arg == "--help")
      return std::fputs(kUsage, stdout), std::fputs(kHelp, stdout), 0;
    if (arg == "-V" || arg == "--version") return std::puts("varnet-query " VARNET_VERSION), 0;
    if (arg == "--table" || arg == "--format" || arg == "--encoding" || arg == "--field") {
      if (const int status = TakeValue(arguments, &i, options)) return status;
    } else if (arg == "--record" || arg == "--json") {
      bool &flag = arg == "--record" ? options->record : options->json;
      if (flag) return Refuse(arg + " is given twice");
      flag = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Refuse("unknown option '" + arg + "'");
    } else {
      return Refuse("unexpected argument '" + arg + "'");
    }
  }
  return CheckCombination(*options);
}

}  // namespace varnet::tool

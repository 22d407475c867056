/*
 * Turns the argument list into an Options and a decision to go on or stop. ParseArguments walks
 * the arguments once; TakeOption splits each at its first '=' and finds the name in one of two
 * tables, whose rows say through member pointers which Options member to set. When the list is
 * used up, CheckCombination judges the options together, so their order does not matter to its
 * rules. A refusal prints the reason and travels up as exit status 2. Inside the loop 0 means
 * carry on, whereas ParseArguments itself answers -1 for that and keeps 0 for --help.
 */
#include "tools/varnet-query/options.h"

#include <cstdio>

#include "api/device_fields.h"
#include "tools/varnet-query/messages.h"
#include "tools/varnet-query/nearest_field.h"

namespace varnet::tool {
namespace {

// Only what this build accepts: ANSI decoding exists only on Windows.
#if defined(_WIN32)
#define VARNET_ENCODING_CHOICES "utf-8|ansi"
constexpr const char kEncodings[] = "utf-8 or ansi";
constexpr const char kEncodingHelp[] =
    "  --encoding ENC     with --record or --table: decode firmware text as utf-8 or\n"
    "                     through the ansi code page. The default is this system's own:\n"
    "                     the ANSI code page, as varnet.dll decodes it on this machine,\n"
    "                     so a saved table from elsewhere may read differently there\n";
#else
#define VARNET_ENCODING_CHOICES "utf-8"
constexpr const char kEncodings[] = "utf-8";
constexpr const char kEncodingHelp[] =
    "  --encoding utf-8   with --record or --table: decode firmware text as UTF-8, as\n"
    "                     the library does here (the default; ansi exists on Windows)\n";
#endif

// --write-id-files writes files as the Linux kernel publishes them.
#if defined(_WIN32)
#define VARNET_ID_FILES_USAGE ""
constexpr const char kIdFilesHelp[] = "";
#else
#define VARNET_ID_FILES_USAGE "       varnet-query --table PATH --write-id-files FOLDER\n"
constexpr const char kIdFilesHelp[] =
    "  --write-id-files FOLDER\n"
    "                     with --table: write into FOLDER the files that the kernel\n"
    "                     would publish in /sys/class/dmi/id for the table\n";
#endif

// Where --save-table takes this machine's table when the firmware's cannot be read.
#if defined(_WIN32)
#define VARNET_SAVE_FALLBACK "the registry's copy of it"
#else
#define VARNET_SAVE_FALLBACK "one made from the kernel's id files"
#endif

// The platform's parts are macros because only string literals can be joined at compile time;
// kEncodings and the help pieces are used at run time, so arrays do for them.
constexpr const char kUsage[] =
    "usage: varnet-query [--record | --table PATH [--format raw|dump-bin|sysfs|bare]]\n"
    "                    [--field NAME... | --hwids] [--json | --csv | --tsv]\n"
    "                    [--encoding " VARNET_ENCODING_CHOICES "]\n" VARNET_ID_FILES_USAGE
    "       varnet-query [--table PATH [--format FORMAT]] --save-table FILE\n"
    "       varnet-query --list-fields [--json]\n";
constexpr const char kHelp[] =
    "Shows what Varnet answers.\n"
    "  (no option)        load the library as a host does and print its two answers\n"
    "  --record           the whole record read from this machine's firmware\n"
    "  --table PATH       the whole record decoded from a saved table: a raw table, a\n"
    "                     dmidecode --dump-bin file, a /sys/firmware/dmi/tables folder\n"
    "                     or its DMI file, or a bare structure stream (recognised;\n"
    "                     --format overrides), given several times with --json,\n"
    "                     --csv or --tsv; or\n"
    "                     a device tree (.dtb): its board's identity\n"
    "  --field NAME       one field, as the library's GetDeviceField gives it, and a\n"
    "                     newline: this machine's through the library, or with\n"
    "                     --table decoded from the saved table; given several\n"
    "                     times, one line each in the order given\n"
    "  --hwids            the hardware IDs that driver and firmware packages target,\n"
    "                     as fwupdtool hwids lists them: this machine's, or with\n"
    "                     --table the saved table's\n"
    "  --json             with --record, --table, --field or --hwids: one JSON\n"
    "                     object; for several tables an array, each with its path\n"
    "  --csv              the fields given with --field (every field if none) as\n"
    "                     comma-separated values: a line of their names, then a\n"
    "                     line for this machine, or for each --table with its path\n"
    "                     first; quoted as RFC 4180 says\n"
    "  --tsv              the same, tab-separated; a tab, newline, carriage return\n"
    "                     or backslash in a value is written \\t, \\n, \\r or \\\\\n"
    "  --list-fields      the names --field takes, one a line, or with --json as\n"
    "                     a JSON array\n"
    "  --save-table FILE  write this machine's table as the library reads it (the\n"
    "                     firmware's, else " VARNET_SAVE_FALLBACK
    "),\n"
    "                     or with --table that table, into FILE in the raw layout\n"
    "                     that --table and OpenDeviceTable read; FILE is replaced\n"
    "                     whole or left as it was\n";
// Printed after the platform's encoding and id-file paragraphs, which come between kHelp and this.
constexpr const char kHelpEnd[] =
    "  -h, --help         this text\n"
    "  -V, --version      the versions of this program and of the library it loads\n"
    "An option's value may follow it or an '=' (--table=PATH); '--' ends the options.\n"
    "Exit status: 0 success, 1 unreadable table, library or output, a table that\n"
    "cannot be saved, or a field that no table answers, 2 bad arguments.\n";
// The format names also stand in kUsage, in kHelp and in the --format row of kValuedOptions; a new
// format has to be added to each.
constexpr const char kFormats[] = "raw, dump-bin, sysfs or bare";

// Returns the exit status so that a caller can end with `return Refuse(...)`. The usage goes to
// stderr, apart from the help that goes to stdout.
int Refuse(const std::string &what) {
  Complain(what);
  std::fputs(kUsage, stderr);
  return 2;
}

// Takes a valid value in; otherwise answers what is wrong with it.
using ValueTaker = std::string (*)(const std::string &value, Options *options);

std::string TakeFormat(const std::string &value, Options *options) {
  if (ParseTableFormat(value, &options->format)) return {};
  return "unknown format '" + value + "': use " + kFormats;
}

// Both names are recognised on every platform, so that ansi away from Windows gets its own
// explanation instead of "unknown encoding".
std::string TakeEncoding(const std::string &value, Options *options) {
  if (value == "utf-8")
    options->encoding = TextEncoding::kUtf8;
  else if (value == "ansi")
    options->encoding = TextEncoding::kAnsi;
  else
    return "unknown encoding '" + value + "': use " + kEncodings;
  // The encoding is already stored here; a refusal still ends the parse with 2, so the value is
  // not used.
  if (!CanDecode(options->encoding))
    return "--encoding " + value + " exists only on Windows; here text is UTF-8";
  return {};
}

std::string FieldNames() {
  std::string names;
  for (std::size_t field = 0; field < kFieldCount; ++field)
    names += std::string(field ? ", " : "") + DeviceFieldName(field);
  return names;
}

// Stores the name itself, and only after both checks, which is why the --field row has neither
// `text` nor `list`.
std::string TakeField(const std::string &value, Options *options) {
  if (FindDeviceField(value.c_str()) < 0) {
    // An empty answer means no name is near enough to suggest; the message then goes straight on
    // to the full list.
    const std::string nearest = NearestFieldName(value);
    const std::string guess = nearest.empty() ? "" : " did you mean " + nearest + "?";
    return "unknown field '" + value + "':" + guess + " use one of " + FieldNames();
  }
  // TakeValue lets --field repeat, so a repeated name has to be caught here. The comparison is by
  // exact spelling.
  for (const std::string &field : options->fields) {
    if (field == value) return "--field " + value + " is given twice";
  }
  options->fields.push_back(value);
  return {};
}

// An option with a value: where the value goes, as given (`text`, or one
// more of `list`) or taken in by `take`. A value that is missing or empty is
// refused as "NAME needs NEEDS"; an option given twice, unless it repeats.
struct ValuedOption {
  const char *name;
  const char *needs;
  // Set at the first use, and read at the next one to detect a repeat.
  bool Options::*given;
  std::string Options::*text;
  // Null when any value that is not empty will do.
  ValueTaker take;
  bool repeats = false;
  std::vector<std::string> Options::*list = nullptr;
};

// Rows that stop early get `repeats` false and `list` null. Where --write-id-files is left out,
// TakeOption answers it as an unknown option and haveIdFolder stays false, so CheckCombination
// needs no platform condition.
const ValuedOption kValuedOptions[] = {
    {"--table", "a path", &Options::haveTable, nullptr, nullptr, true, &Options::tables},
    {"--format", "one of raw, dump-bin, sysfs or bare", &Options::haveFormat, nullptr, TakeFormat},
    {"--encoding", kEncodings, &Options::haveEncoding, nullptr, TakeEncoding},
    {"--field", "a name", &Options::haveField, nullptr, TakeField, true},
    {"--save-table", "a file", &Options::haveSaveFile, &Options::saveFile, nullptr},
#if !defined(_WIN32)
    {"--write-id-files", "a folder", &Options::haveIdFolder, &Options::idFolder, nullptr},
#endif
};

struct FlagOption {
  const char *name;
  bool Options::*set;
};

// -V and --version share one member, so giving both is refused as a repeat. -h and --help are
// absent because ParseArguments handles them before any lookup.
const FlagOption kFlagOptions[] = {{"--record", &Options::record},
                                   {"--json", &Options::json},
                                   {"--csv", &Options::csv},
                                   {"--tsv", &Options::tsv},
                                   {"--list-fields", &Options::listFields},
                                   {"--hwids", &Options::hardwareIds},
                                   {"-V", &Options::version},
                                   {"--version", &Options::version}};

// Taking the array by reference lets the compiler deduce its length, and one template serves both
// row types as long as each has `name`. Names match whole: "--tab" does not find "--table". Null
// when nothing matches.
template <class Option, std::size_t count>
const Option *Find(const Option (&options)[count], const std::string &name) {
  for (const Option &option : options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// `value` is null when the arguments end before it.
int TakeValue(const ValuedOption &option, const std::string *value, Options *options) {
  const std::string name = option.name;
  if (options->*option.given && !option.repeats) return Refuse(name + " is given twice");
  options->*option.given = true;
  // "--table=", an empty next argument and a --table at the very end all land here.
  if (value == nullptr || value->empty()) {
    // A missing field name is answered with the names there are.
    const std::string names = option.take == TakeField ? ": use one of " + FieldNames() : "";
    return Refuse(name + " needs " + option.needs + names);
  }
  if (option.text != nullptr) options->*option.text = *value;
  if (option.list != nullptr) (options->*option.list).push_back(*value);
  // Runs last and may still refuse; its text becomes the message, and an empty one means the value
  // was taken.
  if (option.take != nullptr) {
    const std::string wrong = option.take(*value, options);
    if (!wrong.empty()) return Refuse(wrong);
  }
  return 0;
}

// How many options were given, each counted once.
int GivenCount(const Options &o) {
  // A new option needs its member here, or --list-fields and --save-table would let it through
  // unnoticed. Repeats add nothing: two --table still count as one.
  const bool given[] = {o.version,    o.record,       o.json,        o.csv,          o.tsv,
                        o.listFields, o.hardwareIds,  o.haveFormat,  o.haveEncoding, o.haveTable,
                        o.haveField,  o.haveIdFolder, o.haveSaveFile};
  int count = 0;
  for (const bool g : given) count += g;
  return count;
}

// Options that cannot go together, named.
int CheckCombination(const Options &options) {
  if (options.listFields && GivenCount(options) > (options.json ? 2 : 1))
    return Refuse("--list-fields goes alone or with --json");
  // The bytes as they are: nothing to show, and no text to decode.
  if (options.haveSaveFile &&
      (options.tables.size() > 1 ||
       GivenCount(options) > 1 + options.haveTable + (options.haveTable && options.haveFormat)))
    return Refuse("--save-table goes alone, or with one --table and its --format");
  // Must come before the next check, whose message names --tsv whenever --csv is not set and so
  // relies on at most one being given.
  if (options.json + options.csv + options.tsv > 1)
    return Refuse("--json, --csv and --tsv: one of them at most");
  if (Delimited(options) && (options.record || options.hardwareIds || options.haveIdFolder))
    return Refuse(std::string(options.csv ? "--csv" : "--tsv") +
                  " goes alone or with --table or --field");
  if (options.haveField && options.record) return Refuse("--field cannot go with --record");
  if (options.hardwareIds && (options.record || options.haveField))
    return Refuse("--hwids goes alone or with --table or --json");
  if (options.record && options.haveTable) return Refuse("--record and --table cannot go together");
  if (options.json && !options.record && !options.haveTable && !options.haveField &&
      !options.hardwareIds && !options.listFields)
    return Refuse("--json goes with --record, --table, --field, --hwids or --list-fields");
  // With --hwids this leaves only --json for several tables, as --csv and --tsv were refused with
  // it above.
  if (options.tables.size() > 1 && !options.json && !Delimited(options))
    return Refuse("--table is given twice: several tables go with --json, --csv or --tsv");
  if (options.haveFormat && !options.haveTable) return Refuse("--format goes with --table");
  // --field alone does not count: without --table its answer comes through the library.
  if (options.haveEncoding && !options.record && !options.haveTable)
    return Refuse("--encoding goes with --record or --table");
  // Requiring exactly one table also shuts out --record, which cannot have any. --format and
  // --encoding may still accompany it.
  if (options.haveIdFolder &&
      (options.tables.size() != 1 || options.haveField || options.json || options.hardwareIds))
    return Refuse("--write-id-files goes with --table alone");
  // Not 0, which ParseArguments' caller takes as "stop with success".
  return -1;
}

// One option, with the value after an '=' or in the next argument.
int TakeOption(const std::vector<std::string> &arguments, std::size_t *i, Options *options) {
  const std::string &arg = arguments[*i];
  // Only the first '=' splits: "--table=a=b" gives the path "a=b". Without one, `equals` is npos
  // and substr takes the whole argument.
  const std::size_t equals = arg.find('=');
  const std::string name = arg.substr(0, equals);
  if (const ValuedOption *valued = Find(kValuedOptions, name)) {
    const std::string attached = equals == std::string::npos ? "" : arg.substr(equals + 1);
    // The next argument is taken whatever it looks like: in "--table --json" the path is "--json".
    const std::string *value = equals != std::string::npos ? &attached
                               : *i + 1 < arguments.size() ? &arguments[++*i]
                                                           : nullptr;
    return TakeValue(*valued, value, options);
  }
  const FlagOption *flag = Find(kFlagOptions, name);
  if (flag == nullptr) return Refuse("unknown option '" + arg + "'");
  // Even a bare "--json=" is refused.
  if (equals != std::string::npos) return Refuse(name + " takes no value");
  if (options->*flag->set) return Refuse(name + " is given twice");
  options->*flag->set = true;
  return 0;
}

}  // namespace

int ParseArguments(const std::vector<std::string> &arguments, Options *options) {
  // The tool takes no positional arguments, so whatever follows "--" is refused, a second "--"
  // included.
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string &arg = arguments[i];
    // The length test catches "" and a lone "-", and comes first so that arg[0] is read only when
    // there is one.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-')
      return Refuse("unexpected argument '" + arg + "'");
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      // Help acts as soon as it is met: later arguments stay unread and combinations unchecked,
      // but a wrong argument before it has already been refused.
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      std::fputs(kEncodingHelp, stdout);
      std::fputs(kIdFilesHelp, stdout);
      std::fputs(kHelpEnd, stdout);
      return 0;
    } else if (const int status = TakeOption(arguments, &i, options)) {
      return status;
    }
  }
  // With no arguments at all every rule passes on the defaults, and the answer is -1.
  return CheckCombination(*options);
}

}  // namespace varnet::tool

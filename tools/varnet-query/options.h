// The command line: what to show, from where, and how.
#pragma once

#include <string>
#include <vector>

#include "tools/varnet-query/table_formats.h"
#include "tools/varnet-query/text_encoding.h"

namespace varnet::tool {

struct Options {
  bool version = false;  // -V: the versions of the tool and of the library it loads
  bool record = false;
  bool json = false;
  bool csv = false;          // --csv: a header line, then one comma-separated line a table
  bool tsv = false;          // --tsv: the same, tab-separated
  bool listFields = false;   // --list-fields: the names GetDeviceField takes
  bool hardwareIds = false;  // --hwids: the hardware IDs, as fwupdtool hwids lists them
  bool haveFormat = false;
  bool haveEncoding = false;
  bool haveTable = false;
  bool haveField = false;
  bool haveIdFolder = false;
  bool haveSaveFile = false;
  std::vector<std::string>
      tables;  // UTF-8, as every argument here; several with --json, --csv, --tsv
  std::vector<std::string> fields;  // names FindDeviceField() knows, each once, in the order given
  std::string idFolder;             // --write-id-files (Linux): where the kernel's id files go
  std::string saveFile;             // --save-table: where the table goes, in the raw layout
  TableFormat format = TableFormat::kDetect;
  TextEncoding encoding = kPlatformEncoding;
};

// Fills `options` from the arguments after the program name: "--name VALUE"
// or "--name=VALUE", and "--" ends the options (the tool takes no other
// arguments). --table and --field may be given several times. Every
// argument is read before any is acted on, -V included.
// Answers -1 to go on, or the exit status to stop with: 0 after --help, 2
// after naming what is wrong and printing the usage line.
int ParseArguments(const std::vector<std::string> &arguments, Options *options);

// --csv or --tsv: fields, one line a table.
inline bool Delimited(const Options &options) { return options.csv || options.tsv; }

}  // namespace varnet::tool

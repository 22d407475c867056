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
  bool listFields = false;   // --list-fields: the names GetDeviceField takes
  bool hardwareIds = false;  // --hwids: the hardware IDs, as fwupdtool hwids lists them
  bool haveFormat = false;
  bool haveEncoding = false;
  bool haveTable = false;
  bool haveField = false;
  bool haveIdFolder = false;
  std::vector<std::string> tables;  // UTF-8, as every argument here; several only with --json
  std::vector<std::string> fields;  // names FindDeviceField() knows, each once, in the order given
  std::string idFolder;             // --write-id-files (Linux): where the kernel's id files go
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

}  // namespace varnet::tool

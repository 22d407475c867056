// The Linux reader over a tables folder: the first input byte splits the rest
// into smbios_entry_point and DMI, written to a private folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/linux/sysfs_tables.h"
#include "smbios/smbios_info.h"

namespace {

const std::string &Folder() {
  static const std::string folder = [] {
    // Under $TMPDIR, which fuzz/run.sh gives each run and removes after it.
    const char *temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary ? temporary : "/tmp") + "/varnet-fuzz-XXXXXX";
    const char *made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return folder;
}

void Write(const std::string &name, const std::uint8_t *data, std::size_t size) {
  std::FILE *file = std::fopen((Folder() + "/" + name).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = data[0] % 40 < size - 1 ? data[0] % 40 : size - 1;
  Write("smbios_entry_point", data + 1, split);
  Write("DMI", data + 1 + split, size - 1 - split);
  const varnet::FirmwareTable table = varnet::ReadSysfsTable(Folder().c_str());
  if (table.raw == nullptr) return 0;
  if (table.size != size - split - 1 + 8) __builtin_trap();
  const varnet::SmbiosInfo info(table.raw, table.size);
  std::free(table.raw);
  return 0;
}

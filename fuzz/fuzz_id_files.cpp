// The kernel's id files, as the Linux fallback reads them: the input is cut
// at each 0xFF byte into the texts of the files below (numbers, the UUID and
// strings alike), written to a private folder, read back and decoded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "api/device_answer.h"
#include "platform/linux/dmi_id.h"
#include "smbios/smbios_info.h"

namespace {

const char *const kFiles[] = {"product_uuid", "bios_release", "chassis_type", "ec_firmware_release",
                              "bios_vendor",  "product_name", "product_sku",  "board_asset_tag"};

const std::string &Folder() {
  static const std::string folder = [] {
    // Under $TMPDIR, which fuzz/run.sh gives each run and removes after it.
    const char *temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary ? temporary : "/tmp") + "/varnet-fuzz-ids-XXXXXX";
    const char *made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return folder;
}

void Write(const char *name, const std::uint8_t *data, std::size_t size) {
  std::FILE *file = std::fopen((Folder() + "/" + name).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

void CheckAnswer(const varnet::WideText &field) {
  char answer[1023];
  const std::size_t length = varnet::WriteDeviceAnswer(&field, "X", answer, sizeof answer);
  if (length > 1022 || answer[length] != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t at = 0;
  for (const char *name : kFiles) {
    const auto *cut = static_cast<const std::uint8_t *>(std::memchr(data + at, 0xFF, size - at));
    const std::size_t end = cut ? static_cast<std::size_t>(cut - data) : size;
    Write(name, data + at, end - at);
    at = cut ? end + 1 : size;
  }
  varnet::SmbiosVersion version;
  version.major = static_cast<std::uint8_t>(data[0] % 4);
  version.minor = size > 1 ? data[1] : 0;
  const varnet::FirmwareTable table = varnet::ReadDmiIdTable(Folder().c_str(), version, size & 1);
  if (table.raw == nullptr) return 0;
  const varnet::SmbiosInfo info(table.raw, table.size);
  std::free(table.raw);
  CheckAnswer(info.biosVendor);
  CheckAnswer(info.systemProductName);
  return 0;
}

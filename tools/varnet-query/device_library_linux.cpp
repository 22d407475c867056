#include <dlfcn.h>
#include <unistd.h>

#include "tools/varnet-query/device_library.h"

namespace varnet::tool {
namespace {

constexpr const char kSoname[] = "libvarnet.so.1";

// The soname beside this program; empty when its path is unknown.
std::string BesideThisProgram() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  std::string path(self, static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1) + kSoname;
}

}  // namespace

bool LoadDeviceLibrary(DeviceExports *exports, std::string *error) {
  // As a host would: the search sees this program's RPATH ($ORIGIN/../lib
  // once installed), LD_LIBRARY_PATH and the system's folders.
  void *library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  std::string where = kSoname;
  if (library == nullptr) {
    *error = dlerror();
    where = BesideThisProgram();
    if (!where.empty()) library = dlopen(where.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return *error += "; none beside this program either", false;
  }
  exports->getDeviceVendor = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceVendor"));
  exports->getDeviceModel = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceModel"));
  if (!exports->getDeviceVendor || !exports->getDeviceModel)
    return *error = where + ": the exports are missing", false;
  return true;
}

}  // namespace varnet::tool

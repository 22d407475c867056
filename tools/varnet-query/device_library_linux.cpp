#include <dlfcn.h>
#include <unistd.h>

#include "tools/varnet-query/device_library.h"

namespace varnet::tool {
namespace {

constexpr const char kSoname[] = "libvarnet.so.1";

// This program's folder with a trailing '/'; empty when it is unknown.
std::string ProgramFolder() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  const std::string path(self, static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

// The search of a host whose RPATH is $ORIGIN/<libdir>: that folder (the
// install's lib/), then the system's search (LD_LIBRARY_PATH, ld.so.cache,
// the system folders), then beside this program (the build tree, an
// unpacked archive). The program carries no RPATH itself: the loader would
// search it for libc at every start, even when no library is wanted.
bool LoadDeviceLibrary(DeviceExports *exports, std::string *error) {
  const std::string folder = ProgramFolder();
  const std::string candidates[] = {
      folder.empty() ? std::string() : folder + VARNET_LIBRARY_FROM_TOOL "/" + kSoname, kSoname,
      folder.empty() ? std::string() : folder + kSoname};
  void *library = nullptr;
  std::string where;
  for (const std::string &candidate : candidates) {
    if (candidate.empty()) continue;
    library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) {
      where = candidate;
      break;
    }
    if (candidate == kSoname) *error = dlerror();
  }
  if (library == nullptr) {
    *error += "; nor in " + folder + VARNET_LIBRARY_FROM_TOOL " or beside this program";
    return false;
  }
  exports->getDeviceVendor = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceVendor"));
  exports->getDeviceModel = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceModel"));
  exports->getDeviceField =
      reinterpret_cast<int (*)(const char *, char *)>(dlsym(library, "GetDeviceField"));
  if (!exports->getDeviceVendor || !exports->getDeviceModel)
    return *error = where + ": the exports are missing", false;
  return true;
}

}  // namespace varnet::tool

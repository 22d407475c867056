#include <dlfcn.h>
#include <unistd.h>

#include "tools/varnet-query/device_library.h"

namespace varnet::tool {

bool LoadDeviceLibrary(DeviceExports *exports, std::string *error) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return *error = "cannot find this program's folder", false;
  std::string path(self, static_cast<std::size_t>(length));
  path = path.substr(0, path.rfind('/') + 1) + "libvarnet.so";
  void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return *error = dlerror(), false;
  exports->getDeviceVendor = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceVendor"));
  exports->getDeviceModel = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceModel"));
  if (!exports->getDeviceVendor || !exports->getDeviceModel)
    return *error = path + ": the exports are missing", false;
  return true;
}

}  // namespace varnet::tool

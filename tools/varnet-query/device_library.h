// Loads the Varnet library the way a host does and finds its exports by name.
#pragma once

#include <string>

namespace varnet::tool {

struct DeviceExports {
  int (*getDeviceVendor)(char *buffer) = nullptr;
  int (*getDeviceModel)(char *buffer) = nullptr;
  int (*getDeviceField)(const char *name, char *buffer) = nullptr;  // null before 1.1.0
};

// Linux: libvarnet.so.1 through the system's search (this program's RPATH
// first), then the one beside this program. Windows: varnet.dll from this
// program's folder only. False with the reason in `error`.
bool LoadDeviceLibrary(DeviceExports *exports, std::string *error);

}  // namespace varnet::tool

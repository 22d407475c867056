// Loads the Varnet library the way a host does and finds its exports by name.
#pragma once

#include <string>

namespace varnet::tool {

struct DeviceExports {
  void *library = nullptr;  // the handle the loader gave
  int (*getDeviceVendor)(char *buffer) = nullptr;
  int (*getDeviceModel)(char *buffer) = nullptr;
  int (*getDeviceField)(const char *name, char *buffer) = nullptr;  // null before 1.1.0
};

// Linux: libvarnet.so.1 from the install's lib/, through the system's
// search, then beside this program. Windows: varnet.dll from this program's
// folder only. False with the reason in `error`.
bool LoadDeviceLibrary(DeviceExports *exports, std::string *error);

// "PATH (version X.Y.Z)": the file the loader mapped, and its version.
// Linux: the path with links resolved, whose name carries the version
// (libvarnet.so.1.0.0); Windows: the DLL's path and its version resource.
std::string DescribeDeviceLibrary(const DeviceExports &exports);

}  // namespace varnet::tool

// Loads the Varnet library the way a host does and finds its exports by name.
#pragma once

#include <string>

namespace varnet::tool {

struct DeviceExports {
  int (*getDeviceVendor)(char *buffer) = nullptr;
  int (*getDeviceModel)(char *buffer) = nullptr;
};

// The library beside this program; false with the reason in `error`.
bool LoadDeviceLibrary(DeviceExports *exports, std::string *error);

}  // namespace varnet::tool

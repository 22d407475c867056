// Run under the emulator by cross_root.sh: prints each library that this
// process maps (qemu-user shows the host's file behind each of the guest's
// mappings), then asks the first question in a second thread and joins it,
// which never returns when the emulated C library cannot run a thread. In
// C++ as the GoogleTest suites are, so that their runtime's libraries are
// among those mapped. Usage: cross_root
#include <cstdio>
#include <cstring>
#include <thread>

#include "varnet.h"

namespace {

bool PrintLibraries() {
  char line[4096];
  std::FILE *maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) return false;
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    const char *path = std::strchr(line, '/');
    if (path != nullptr && std::strstr(path, ".so") != nullptr) std::printf("library: %s", path);
  }
  std::fclose(maps);
  return true;
}

}  // namespace

int main() {
  static char answer[VARNET_BUFFER_SIZE];
  if (!PrintLibraries()) {
    std::printf("cannot read /proc/self/maps\n");
    return 1;
  }
  std::fflush(stdout);  // seen even if the thread never comes back
  std::thread([] { GetDeviceVendor(answer); }).join();
  std::printf("thread answered: %s\n", answer);
  return 0;
}

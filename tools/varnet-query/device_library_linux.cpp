#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "tools/varnet-query/device_library.h"

namespace varnet::tool {
namespace {

constexpr const char kSoname[] = "libvarnet.so.1";
constexpr const char kNameBeforeVersion[] = "libvarnet.so.";

// Three numbers joined by dots, as in "1.0.0".
bool IsFullVersion(const std::string &text) {
  int numbers = 0;
  std::size_t digits = 0;
  for (const char c : text + '.') {
    if (c == '.') {
      if (digits == 0) return false;
      ++numbers;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return numbers == 3;
}

// "1.0.0" from ".../libvarnet.so.1.0.0"; empty for any other name.
std::string VersionInName(const std::string &path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::size_t prefix = sizeof kNameBeforeVersion - 1;
  if (name.compare(0, prefix, kNameBeforeVersion) != 0) return {};
  const std::string version = name.substr(prefix);
  return IsFullVersion(version) ? version : std::string();
}

struct ObjectSearch {
  std::uintptr_t address;
  const char *path = nullptr;  // the loader's name for the object that holds it
};

int FindObjectHolding(dl_phdr_info *object, std::size_t, void *data) {
  auto *search = static_cast<ObjectSearch *>(data);
  for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
    const ElfW(Phdr) &segment = object->dlpi_phdr[i];
    const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && search->address >= start &&
        search->address - start < segment.p_memsz)
      return search->path = object->dlpi_name, 1;
  }
  return 0;
}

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
  exports->library = library;
  exports->getDeviceVendor = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceVendor"));
  exports->getDeviceModel = reinterpret_cast<int (*)(char *)>(dlsym(library, "GetDeviceModel"));
  exports->getDeviceField =
      reinterpret_cast<int (*)(const char *, char *)>(dlsym(library, "GetDeviceField"));
  if (!exports->getDeviceVendor || !exports->getDeviceModel)
    return *error = where + ": the exports are missing", false;
  return true;
}

// The loader's name for the library is the path it found, through links;
// the real file is named with the full version. dl_iterate_phdr rather than
// dladdr: it has been in libc itself since 2.2.4, so it asks for no newer
// glibc.
std::string DescribeDeviceLibrary(const DeviceExports &exports) {
  ObjectSearch search{reinterpret_cast<std::uintptr_t>(exports.getDeviceVendor)};
  dl_iterate_phdr(FindObjectHolding, &search);
  if (search.path == nullptr || search.path[0] == '\0') return "(its path is unknown)";
  char *resolved = realpath(search.path, nullptr);
  const std::string path = resolved != nullptr ? resolved : search.path;
  std::free(resolved);
  const std::string version = VersionInName(path);
  return path + (version.empty() ? " (version unknown: its file name carries none)"
                                 : " (version " + version + ")");
}

}  // namespace varnet::tool

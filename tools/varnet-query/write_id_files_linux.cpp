#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/varnet-query/kernel_id_files.h"
#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/write_id_files.h"

namespace varnet::tool {
namespace {

// A fresh file: the old one, perhaps read-only, is removed first; a link
// put in its place is not followed.
bool WriteFile(const std::string &path, const std::string &content, mode_t mode,
               std::string *error) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT)
    return *error = path + ": " + ErrnoReason(errno), false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return *error = path + ": " + ErrnoReason(errno), false;
  int failure = 0;
  for (std::size_t done = 0; done < content.size() && failure == 0;) {
    const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
    if (wrote >= 0)
      done += static_cast<std::size_t>(wrote);
    else if (errno != EINTR)
      failure = errno;
  }
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) return *error = path + ": " + ErrnoReason(failure), false;
  return true;
}

// `folder` and the folders above it that are missing, as mkdir -p makes
// them: /sys/class/dmi/id in a fresh tmpfs over /sys/class, say.
bool MakeFolders(const std::string &folder, std::string *error) {
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
      return *error = part + ": " + ErrnoReason(errno), false;
    if (end == std::string::npos) return true;
  }
}

// The files of a table written here before that this one has none of: left
// in place, the folder would mix the two tables.
bool RemoveOthers(const std::string &folder, const std::map<std::string, std::string> &files,
                  std::string *error) {
  for (const std::string &name : KernelIdFileNames()) {
    const std::string path = folder + "/" + name;
    if (files.count(name) == 0 && unlink(path.c_str()) != 0 && errno != ENOENT)
      return *error = path + ": " + ErrnoReason(errno), false;
  }
  return true;
}

}  // namespace

bool WriteIdFiles(const std::vector<std::uint8_t> &raw, const std::string &folder,
                  std::string *error) {
  if (!MakeFolders(folder, error)) return false;
  const std::map<std::string, std::string> files = KernelIdFiles(raw);
  if (!RemoveOthers(folder, files, error)) return false;
  for (const auto &[name, content] : files) {
    const mode_t mode = IsRootOnlyIdFile(name) ? 0400 : 0444;
    if (!WriteFile(folder + "/" + name, content, mode, error)) return false;
  }
  return true;
}

}  // namespace varnet::tool

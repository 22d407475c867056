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

}  // namespace

bool WriteIdFiles(const std::vector<std::uint8_t> &raw, const std::string &folder,
                  std::string *error) {
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
    return *error = folder + ": " + ErrnoReason(errno), false;
  for (const auto &[name, content] : KernelIdFiles(raw)) {
    const mode_t mode = IsRootOnlyIdFile(name) ? 0400 : 0444;
    if (!WriteFile(folder + "/" + name, content, mode, error)) return false;
  }
  return true;
}

}  // namespace varnet::tool

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/write_table_file.h"

namespace varnet::tool {
namespace {

// Empty when `path` is missing or a regular file; otherwise why it may not be
// replaced. A link is not followed: renaming over it would replace the link.
std::string WhyNotReplaceable(const std::string &path) {
  const int fd = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? std::string() : ErrnoReason(errno);
  struct stat info;
  std::string why;
  if (fstat(fd, &info) != 0)
    why = ErrnoReason(errno);
  else if (!S_ISREG(info.st_mode))
    why = S_ISDIR(info.st_mode)   ? "is a folder"
          : S_ISLNK(info.st_mode) ? "a symbolic link; name the file it points to"
                                  : "not a regular file";
  close(fd);
  return why;
}

// Errno after the first failure, 0 when all was written and flushed.
int WriteAll(int fd, const std::vector<std::uint8_t> &bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote >= 0)
      done += static_cast<std::size_t>(wrote);
    else if (errno != EINTR)
      return errno;
  }
  return fsync(fd) == 0 ? 0 : errno;
}

// The mode a file made by open(..., 0666) would have.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteTableFile(const std::vector<std::uint8_t> &bytes, const std::string &path,
                    std::string *error) {
  const std::string why = WhyNotReplaceable(path);
  if (!why.empty()) return *error = path + ": " + why, false;
  std::string partial = path + ".partial-XXXXXX";
  const int fd = mkostemp(&partial[0], O_CLOEXEC);
  if (fd < 0) return *error = path + ": " + ErrnoReason(errno), false;
  int failure = fchmod(fd, NewFileMode()) == 0 ? WriteAll(fd, bytes) : errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && rename(partial.c_str(), path.c_str()) != 0) failure = errno;
  if (failure == 0) return true;
  unlink(partial.c_str());
  return *error = path + ": " + ErrnoReason(failure), false;
}

}  // namespace varnet::tool

#include "platform/linux/read_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// varnet-query.exe reads saved Linux folders with this code too.
#if defined(_WIN32)
#define O_CLOEXEC O_BINARY
#define O_NOCTTY 0
#define O_NONBLOCK 0
#endif

namespace varnet {
namespace {

// A regular file's descriptor, or -1 with errno set.
int OpenRegular(const char *folder, const char *name, struct stat *status) {
  char path[4096];
  const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd;
  do {
    fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  const bool statted = fstat(fd, status) == 0;
  if (!statted || !S_ISREG(status->st_mode)) {
    const int error = statted ? EINVAL : errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Reads until `capacity` bytes or the end; the count, or -1 with errno set.
long ReadUpTo(int fd, std::uint8_t *out, std::size_t capacity) {
  std::size_t total = 0;
  while (total < capacity) {
    const ssize_t got = read(fd, out + total, capacity - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<long>(total);
}

}  // namespace

FileRead ReadWholeFile(const char *folder, const char *name, std::size_t headroom,
                       std::size_t limit) {
  FileRead file;
  struct stat status = {};
  const int fd = OpenRegular(folder, name, &status);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > limit) {
    file.error = EFBIG;
  } else if ((file.bytes = static_cast<std::uint8_t *>(std::malloc(headroom + size + 1))) ==
             nullptr) {
    file.error = ENOMEM;
  } else {
    const long got = ReadUpTo(fd, file.bytes + headroom, size);
    if (got < 0 || static_cast<std::size_t>(got) != size) file.error = got < 0 ? errno : EIO;
  }
  close(fd);
  if (file.error != 0) {
    std::free(file.bytes);
    file.bytes = nullptr;
    return file;
  }
  file.size = size;
  file.bytes[headroom + size] = 0;
  return file;
}

long ReadSmallFile(const char *folder, const char *name, std::uint8_t *out, std::size_t capacity) {
  struct stat status = {};
  const int fd = OpenRegular(folder, name, &status);
  if (fd < 0) return -1;
  const long got = ReadUpTo(fd, out, capacity);
  const int error = errno;
  close(fd);
  errno = error;
  return got;
}

bool IsPassingError(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == EIO || error == EINTR ||
         error == EAGAIN || error == ENOBUFS;
}

}  // namespace varnet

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

// A descriptor for <folder>/<name>, or -1 with errno set.
int OpenInFolder(const char *folder, const char *name) {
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
  return fd;
}

// The size of a regular file, or -1 with errno set (EINVAL for another kind).
long long RegularFileSize(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0) return -1;
  if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<long long>(status.st_size);
}

// At most 1 GiB a call: Windows' read() counts in an unsigned int.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// Reads until `capacity` bytes or the end; the count, or -1 with errno set.
// Only a read of 0 is the end: sysfs gives a binary file such as DMI at most
// a page per read.
long long ReadUpTo(int fd, std::uint8_t *out, std::size_t capacity) {
  std::size_t total = 0;
  while (total < capacity) {
    const std::size_t want = capacity - total < kLargestRead ? capacity - total : kLargestRead;
    const auto got = read(fd, out + total, static_cast<unsigned>(want));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(total);
}

}  // namespace

FileRead ReadWholeFile(const char *folder, const char *name, std::size_t headroom,
                       std::size_t limit) {
  FileRead file;
  const int fd = OpenInFolder(folder, name);
  const long long size = fd < 0 ? -1 : RegularFileSize(fd);
  if (size < 0) {
    file.error = errno;
  } else if (static_cast<unsigned long long>(size) > limit) {
    file.error = EFBIG;
  } else {
    file.size = static_cast<std::size_t>(size);
    file.bytes = static_cast<std::uint8_t *>(std::malloc(headroom + file.size + 1));
    const long long got = file.bytes ? ReadUpTo(fd, file.bytes + headroom, file.size) : -1;
    if (got < 0 || static_cast<std::size_t>(got) != file.size)
      file.error = file.bytes == nullptr ? ENOMEM : got < 0 ? errno : EIO;
  }
  if (fd >= 0) close(fd);
  if (file.error == 0) {
    file.bytes[headroom + file.size] = 0;
    return file;
  }
  std::free(file.bytes);
  return {nullptr, 0, file.error};
}

long ReadSmallFile(const char *folder, const char *name, std::uint8_t *out, std::size_t capacity) {
  const int fd = OpenInFolder(folder, name);
  if (fd < 0) return -1;
  const long long got = ReadUpTo(fd, out, capacity);
  const int error = errno;
  close(fd);
  errno = error;
  return static_cast<long>(got);  // `capacity` is small
}

bool IsPassingError(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == EIO || error == EINTR ||
         error == EAGAIN || error == ENOBUFS;
}

}  // namespace varnet

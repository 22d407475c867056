#include "platform/linux/read_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// The size of the file, found by seeking to its end and back to `offset`,
// or -1 with errno set. Not fstat: its symbol needs glibc 2.33, and hosts
// run on older systems. A device that seeks nowhere gives 0.
long long FileSize(int fd, long long offset) {
  const off_t end = lseek(fd, 0, SEEK_END);
  if (end < 0 || lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return -1;
  return static_cast<long long>(end);
}

// Most tables fit, so one read meets the end and the size is needed only for
// larger files.
constexpr std::size_t kFirstRead = 64 * 1024;

// Sysfs gives a file at most a page a read, and never less before its end.
constexpr std::size_t kSmallestPage = 4096;

// Reads until `capacity` bytes or the end; the count, or -1 with errno set.
// A read shorter than asked and than a page has met the end, as has one of
// 0: so a small file takes one read, as it would with its size known.
long long ReadUpTo(int fd, std::uint8_t *out, std::size_t capacity) {
  std::size_t total = 0;
  while (total < capacity) {
    const std::size_t want = capacity - total;
    const ssize_t got = read(fd, out + total, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    total += static_cast<std::size_t>(got);
    const auto given = static_cast<std::size_t>(got);
    if (given == 0 || (given < want && given < kSmallestPage)) break;
  }
  return static_cast<long long>(total);
}

// Grows `*bytes` to the whole file, sized now that the size matters, and
// reads the rest; 0 or an errno. `*bytes` stays the caller's.
int ReadRest(int fd, std::uint8_t **bytes, std::size_t headroom, std::size_t limit,
             std::size_t *size) {
  const long long whole = FileSize(fd, kFirstRead);
  if (whole < 0) return errno;
  const auto wholeSize = static_cast<unsigned long long>(whole);
  if (wholeSize > limit || wholeSize > SIZE_MAX - headroom - 1) return EFBIG;
  // Fewer bytes than were just read: an endless device, not a file.
  if (wholeSize < kFirstRead) return EINVAL;
  auto *grown = static_cast<std::uint8_t *>(std::realloc(*bytes, headroom + wholeSize + 1));
  if (grown == nullptr) return ENOMEM;
  *bytes = grown;
  const std::size_t rest = static_cast<std::size_t>(wholeSize) - kFirstRead;
  const long long got = ReadUpTo(fd, grown + headroom + kFirstRead, rest);
  if (got < 0) return errno;
  if (static_cast<std::size_t>(got) != rest) return EIO;
  *size = static_cast<std::size_t>(wholeSize);
  return 0;
}

FileRead ReadOpened(int fd, std::size_t headroom, std::size_t limit) {
  FileRead file;
  file.bytes = static_cast<std::uint8_t *>(std::malloc(headroom + kFirstRead + 1));
  if (file.bytes == nullptr) return {nullptr, 0, ENOMEM};
  const long long got = ReadUpTo(fd, file.bytes + headroom, kFirstRead);
  file.size = got < 0 ? 0 : static_cast<std::size_t>(got);
  if (got < 0)
    file.error = errno;
  else if (file.size == kFirstRead)
    file.error = ReadRest(fd, &file.bytes, headroom, limit, &file.size);
  else if (file.size > limit)
    file.error = EFBIG;
  if (file.error != 0) {
    std::free(file.bytes);
    return {nullptr, 0, file.error};
  }
  file.bytes[headroom + file.size] = 0;
  return file;
}

}  // namespace

FileRead ReadWholeFile(const char *folder, const char *name, std::size_t headroom,
                       std::size_t limit) {
  const int fd = OpenInFolder(folder, name);
  if (fd < 0) return {nullptr, 0, errno};
  FileRead file = ReadOpened(fd, headroom, limit);
  close(fd);
  return file;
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

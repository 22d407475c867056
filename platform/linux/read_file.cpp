#include "platform/linux/read_file.h"

#include <errno.h>
#include <fcntl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/linux/file_calls.h"

namespace varnet {
namespace {

// `folder`, '/', `name` and a NUL into `path`; false when they do not fit.
// Joined by hand: the printf family is a large body of cold code to bring in
// for a first query.
bool JoinPath(const char *folder, const char *name, char *path, std::size_t capacity) {
  const char *const parts[] = {folder, "/", name};
  std::size_t at = 0;
  for (const char *part : parts) {
    for (; *part != 0; ++part) {
      if (at + 1 >= capacity) return false;
      path[at++] = *part;
    }
  }
  path[at] = 0;
  return true;
}

// A descriptor for <folder>/<name>, or -1 with errno set.
int OpenInFolder(const char *folder, const char *name) {
  char path[4096];
  if (!JoinPath(folder, name, path, sizeof path)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd;
  do {
    fd = OpenForReading(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Sysfs gives a file at most a page a read, and never less before its end.
constexpr std::size_t kSmallestPage = 4096;

// Reads until `capacity` bytes or the end; the count, or -1 with errno set.
// A read shorter than asked and than a page has met the end, as has one of
// 0: so a small file takes one read.
long long ReadUpTo(int fd, std::uint8_t *out, std::size_t capacity) {
  std::size_t total = 0;
  while (total < capacity) {
    const std::size_t want = capacity - total;
    const long got = ReadSome(fd, out + total, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    total += static_cast<std::size_t>(got);
    const auto given = static_cast<std::size_t>(got);
    if (given == 0 || (given < want && given < kSmallestPage)) break;
  }
  return static_cast<long long>(total);
}

// A buffer of `headroom`, then `size` bytes of which the first `given` are
// `first`, then a NUL; null when memory is short.
std::uint8_t *SizedCopy(const std::uint8_t *first, std::size_t given, std::size_t headroom,
                        std::size_t size) {
  auto *bytes = static_cast<std::uint8_t *>(std::malloc(headroom + size + 1));
  if (bytes == nullptr) return nullptr;
  std::memcpy(bytes + headroom, first, given);
  bytes[headroom + size] = 0;
  return bytes;
}

// A file larger than a page: the rest, once its size is known from seeking
// (not fstat, whose symbol needs glibc 2.33; hosts run on older systems).
FileRead ReadRest(int fd, const std::uint8_t *first, std::size_t headroom, std::size_t limit) {
  const long long end = SeekDescriptor(fd, 0, SEEK_END);
  if (end < 0 || SeekDescriptor(fd, kSmallestPage, SEEK_SET) < 0) return {nullptr, 0, errno};
  const auto size = static_cast<unsigned long long>(end);
  // Less than was read: a device that tells no size (an endless one, say).
  if (size < kSmallestPage) return {nullptr, 0, EINVAL};
  if (size > limit || size > SIZE_MAX - headroom - 1) return {nullptr, 0, EFBIG};
  FileRead file;
  file.size = static_cast<std::size_t>(size);
  file.bytes = SizedCopy(first, kSmallestPage, headroom, file.size);
  if (file.bytes == nullptr) return {nullptr, 0, ENOMEM};
  const std::size_t rest = file.size - kSmallestPage;
  const long long got = ReadUpTo(fd, file.bytes + headroom + kSmallestPage, rest);
  if (got < 0 || static_cast<std::size_t>(got) != rest) {
    file.error = got < 0 ? errno : EIO;
    std::free(file.bytes);
    return {nullptr, 0, file.error};
  }
  return file;
}

// The first page is read onto the stack, so that the table's buffer is
// sized to it: a first query touches no more memory than the table needs,
// and a table under a page takes the same calls as a bare read of it.
FileRead ReadOpened(int fd, std::size_t headroom, std::size_t limit) {
  std::uint8_t first[kSmallestPage];
  const long long got = ReadUpTo(fd, first, sizeof first);
  if (got < 0) return {nullptr, 0, errno};
  const auto given = static_cast<std::size_t>(got);
  if (given == sizeof first) return ReadRest(fd, first, headroom, limit);
  if (given > limit) return {nullptr, 0, EFBIG};
  std::uint8_t *bytes = SizedCopy(first, given, headroom, given);
  if (bytes == nullptr) return {nullptr, 0, ENOMEM};
  return {bytes, given, 0};
}

}  // namespace

FileRead ReadWholeFile(const char *folder, const char *name, std::size_t headroom,
                       std::size_t limit) {
  const int fd = OpenInFolder(folder, name);
  if (fd < 0) return {nullptr, 0, errno};
  FileRead file = ReadOpened(fd, headroom, limit);
  CloseDescriptor(fd);
  return file;
}

long ReadSmallFile(const char *folder, const char *name, std::uint8_t *out, std::size_t capacity) {
  const int fd = OpenInFolder(folder, name);
  if (fd < 0) return -1;
  const long long got = ReadUpTo(fd, out, capacity);
  if (got >= 0) {
    CloseDescriptor(fd);
    return static_cast<long>(got);  // `capacity` is small
  }
  const int error = errno;  // close may change it; kept to failures, as it is a call too
  CloseDescriptor(fd);
  errno = error;
  return -1;
}

bool IsPassingError(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == EIO || error == EINTR ||
         error == EAGAIN || error == ENOBUFS;
}

}  // namespace varnet

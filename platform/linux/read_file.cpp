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

// A call interrupted by a signal is made again, a few times: a signal that
// keeps coming (a host's timer, a filter) then makes it a failure that may
// pass, rather than a first query that never ends.
constexpr int kInterruptedTries = 4;

// The file changed size while it was read: a failure that may pass.
constexpr int kChangedSize = EAGAIN;

// A descriptor for `path`, or -errno. A file that cannot seek (a FIFO, a
// terminal) is no firmware file and is never read: a FIFO's bytes belong
// to the program that reads it.
int OpenPath(const char *path) {
  int fd = -EINTR;
  for (int tries = 0; fd == -EINTR && tries < kInterruptedTries; ++tries)
    fd = OpenForReading(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return fd;
  const long long at = SeekDescriptor(fd, 0, SEEK_CUR);
  if (at >= 0) return fd;
  CloseDescriptor(fd);
  return static_cast<int>(at);
}

// A path longer than the system's folders give is joined in a frame of its
// own, so that a first query's stack stays a page shallower.
__attribute__((noinline)) int OpenLongPath(const char *folder, const char *name) {
  char path[4096];
  if (!JoinPath(folder, name, path, sizeof path)) return -ENAMETOOLONG;
  return OpenPath(path);
}

// A descriptor for <folder>/<name>, or -errno.
int OpenInFolder(const char *folder, const char *name) {
  char path[128];
  if (!JoinPath(folder, name, path, sizeof path)) return OpenLongPath(folder, name);
  return OpenPath(path);
}

// Reads until `capacity` bytes or the end; the count, or -errno. A read
// shorter than asked and than a page has met the end, as has one of 0: so a
// small file takes one read.
long long ReadUpTo(int fd, std::uint8_t *out, std::size_t capacity) {
  std::size_t total = 0;
  int interrupted = 0;
  while (total < capacity) {
    const std::size_t want = capacity - total;
    const long got = ReadSome(fd, out + total, want);
    if (got == -EINTR && ++interrupted < kInterruptedTries) continue;
    if (got < 0) return got;
    const auto given = static_cast<std::size_t>(got);
    total += given;
    if (given == 0 || (given < want && given < kSmallestPage)) break;
  }
  return static_cast<long long>(total);
}

FileRead Failed(long long error) { return {nullptr, 0, static_cast<int>(-error)}; }

// Whether the file gives a byte more where it is (1) or ends there (0), or
// -errno.
long long ReadsOn(int fd) {
  std::uint8_t byte;
  return ReadUpTo(fd, &byte, 1);
}

// The `rest` bytes that the size promised, into `out`: 0, or -errno. The
// end must be where the size said, or the file grew meanwhile and the bytes
// may be of two tables.
long long ReadTheRest(int fd, std::uint8_t *out, std::size_t rest) {
  const long long got = ReadUpTo(fd, out, rest);
  if (got < 0) return got;
  if (static_cast<std::size_t>(got) != rest) return -EIO;
  const long long more = ReadsOn(fd);
  return more < 0 ? more : more > 0 ? -kChangedSize : 0;
}

// A file larger than a page, whose first page is in `first`: the rest, once
// its size is known from seeking (not fstat, whose symbol needs glibc 2.33;
// hosts run on older systems), into a buffer sized to it.
FileRead ReadRest(int fd, const std::uint8_t *first, std::size_t headroom, std::size_t limit) {
  const long long end = SeekDescriptor(fd, 0, SEEK_END);
  if (end < 0) return Failed(end);
  const long long at = SeekDescriptor(fd, kSmallestPage, SEEK_SET);
  if (at < 0) return Failed(at);
  const auto size = static_cast<unsigned long long>(end);
  // An end before the page already read: a device that tells no size (an
  // endless one, say) reads on past it, a file that shrank since has
  // nothing more to give.
  if (size < kSmallestPage) {
    const long long more = ReadsOn(fd);
    return Failed(more < 0 ? more : more > 0 ? -EINVAL : -kChangedSize);
  }
  if (size > limit || size > SIZE_MAX - headroom - 1) return Failed(-EFBIG);
  const auto length = static_cast<std::size_t>(size);  // fits, as just seen
  auto *bytes = static_cast<std::uint8_t *>(std::malloc(headroom + length + 1));
  if (bytes == nullptr) return Failed(-ENOMEM);
  std::memcpy(bytes + headroom, first, kSmallestPage);
  const std::size_t rest = length - kSmallestPage;
  if (const long long error = ReadTheRest(fd, bytes + headroom + kSmallestPage, rest)) {
    std::free(bytes);
    return Failed(error);
  }
  bytes[headroom + length] = 0;
  return {bytes, length, 0};
}

// The first page is read into `room`, so that a table under a page needs
// no allocation, and a larger one a buffer sized to it.
FileRead ReadOpened(int fd, std::size_t headroom, std::size_t limit, std::uint8_t *room) {
  std::uint8_t *const first = room + headroom;
  const long long got = ReadUpTo(fd, first, kSmallestPage);
  if (got < 0) return Failed(got);
  const auto given = static_cast<std::size_t>(got);
  if (given == kSmallestPage) return ReadRest(fd, first, headroom, limit);
  if (given > limit) return Failed(-EFBIG);
  first[given] = 0;
  return {room, given, 0};
}

}  // namespace

FileRead ReadWholeFile(const char *folder, const char *name, std::size_t headroom,
                       std::size_t limit, std::uint8_t *room) {
  const int fd = OpenInFolder(folder, name);
  if (fd < 0) return Failed(fd);
  const FileRead file = ReadOpened(fd, headroom, limit, room);
  CloseDescriptor(fd);
  return file;
}

long ReadSmallFile(const char *folder, const char *name, std::uint8_t *out, std::size_t capacity) {
  const int fd = OpenInFolder(folder, name);
  if (fd < 0) return fd;
  const long long got = ReadUpTo(fd, out, capacity);
  CloseDescriptor(fd);
  return static_cast<long>(got);  // `capacity` is small
}

bool IsPassingError(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == EIO || error == EINTR ||
         error == EAGAIN || error == ENOBUFS;
}

}  // namespace varnet

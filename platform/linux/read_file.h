// Reading small system files whole: one open (close-on-exec, so a forking
// host inherits nothing; non-blocking, so a FIFO cannot hang it), every call
// retried on EINTR a few times (then EINTR, which may pass), every read
// bounded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnet {

// Sysfs gives a file at most a page a read, and never less before its end.
constexpr std::size_t kSmallestPage = 4096;

struct FileRead {
  // `headroom` bytes, then the content, then a NUL: in the caller's room
  // when they fit it, else from std::malloc.
  std::uint8_t *bytes = nullptr;
  std::size_t size = 0;  // of the content
  int error = 0;         // errno of the failure; 0 on success
};

// <folder>/<name>, at most `limit` bytes: larger fails with EFBIG. Files
// under a page are read to their end; larger ones are sized by seeking,
// then read to that size and one more read must find the end (a device
// that tells no size, such as an endless one: EINVAL; a read that ends
// before that size: EIO; a file that grew, or shrank below the page already
// read: EAGAIN, which may pass). `room`, of `headroom` + a page + 1 bytes,
// takes a file under a page, which then needs no allocation.
FileRead ReadWholeFile(const char *folder, const char *name, std::size_t headroom,
                       std::size_t limit, std::uint8_t *room);

// Up to `capacity` bytes of <folder>/<name> into `out`, for files whose size
// the file system does not tell (sysfs text) or that are known to be small
// (a few pages at most). The count read, or -errno.
long ReadSmallFile(const char *folder, const char *name, std::uint8_t *out, std::size_t capacity);

// Failures that may pass: out of descriptors or memory, an I/O error.
bool IsPassingError(int error);

}  // namespace varnet

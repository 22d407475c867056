// The reader's four file calls. On x86-64 and 64-bit ARM they are system
// calls made here, not C library functions: a library's first call of each
// function it imports costs a symbol lookup by the dynamic loader, and a
// first query would make four of them; and none is then a cancellation
// point, so a host thread cancelled mid-query leaves no descriptor or buffer
// behind. Elsewhere they are the C library's. Each returns what the C
// library's function would, errno included.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

namespace varnet {

#if defined(__x86_64__) || defined(__aarch64__)

inline long SystemCall(long number, long a, long b, long c) {
#if defined(__x86_64__)
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c)
                   : "rcx", "r11", "memory");
#else
  register long x8 __asm__("x8") = number;
  register long result __asm__("x0") = a;
  register long x1 __asm__("x1") = b;
  register long x2 __asm__("x2") = c;
  __asm__ volatile("svc #0" : "+r"(result) : "r"(x8), "r"(x1), "r"(x2) : "memory");
#endif
  if (result < 0 && result > -4096) {  // the kernel's -errno
    errno = static_cast<int>(-result);
    return -1;
  }
  return result;
}

inline int OpenForReading(const char *path, int flags) {
  return static_cast<int>(
      SystemCall(SYS_openat, AT_FDCWD, reinterpret_cast<long>(path), static_cast<long>(flags)));
}

inline long ReadSome(int fd, void *out, std::size_t count) {
  return SystemCall(SYS_read, fd, reinterpret_cast<long>(out), static_cast<long>(count));
}

inline long long SeekDescriptor(int fd, long long offset, int whence) {
  return SystemCall(SYS_lseek, fd, offset, whence);
}

inline void CloseDescriptor(int fd) { SystemCall(SYS_close, fd, 0, 0); }

#else

inline int OpenForReading(const char *path, int flags) { return open(path, flags); }

inline long ReadSome(int fd, void *out, std::size_t count) { return read(fd, out, count); }

inline long long SeekDescriptor(int fd, long long offset, int whence) {
  return lseek(fd, static_cast<off_t>(offset), whence);
}

inline void CloseDescriptor(int fd) { close(fd); }

#endif

}  // namespace varnet

// The reader's five file calls. Each answers as the kernel does: a count or
// a descriptor, or -errno, so that no caller needs errno, which is a
// function of the C library too (__errno_location). On x86-64 and 64-bit ARM
// they are system calls made here, not C library functions: a library's
// first call of each function it imports costs a symbol lookup by the
// dynamic loader; and none is then a cancellation point, so a host thread
// cancelled mid-query leaves no descriptor or buffer behind. Elsewhere they
// are the C library's.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

#if defined(__x86_64__) || defined(__aarch64__)
#define VARNET_DIRECT_FILE_CALLS 1
#else
#define VARNET_DIRECT_FILE_CALLS 0
#endif

namespace varnet {

#if defined(VARNET_FILE_CALL_SEAM)

// Scripted calls stand in, for tests of a file that changes while it is
// read or of signals that keep coming; defined by the test program.
int OpenForReading(const char *path, int flags);
long ReadSome(int fd, void *out, std::size_t count);
long long SeekDescriptor(int fd, long long offset, int whence);
long ListSome(int fd, void *out, std::size_t count);
void CloseDescriptor(int fd);

#elif VARNET_DIRECT_FILE_CALLS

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
  return result;  // -4095..-1 is the kernel's -errno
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

// A folder's next entries (struct linux_dirent64), or -errno.
inline long ListSome(int fd, void *out, std::size_t count) {
  return SystemCall(SYS_getdents64, fd, reinterpret_cast<long>(out), static_cast<long>(count));
}

inline void CloseDescriptor(int fd) { SystemCall(SYS_close, fd, 0, 0); }

#else

inline int OpenForReading(const char *path, int flags) {
  const int fd = open(path, flags);
  return fd < 0 ? -errno : fd;
}

inline long ReadSome(int fd, void *out, std::size_t count) {
  const long got = static_cast<long>(read(fd, out, count));
  return got < 0 ? -errno : got;
}

inline long long SeekDescriptor(int fd, long long offset, int whence) {
  const long long at = static_cast<long long>(lseek(fd, static_cast<off_t>(offset), whence));
  return at < 0 ? -errno : at;
}

// Through syscall(), which is no cancellation point: glibc 2.17 has no
// getdents64().
inline long ListSome(int fd, void *out, std::size_t count) {
  const long got = syscall(SYS_getdents64, fd, out, count);
  return got < 0 ? -errno : got;
}

inline void CloseDescriptor(int fd) { close(fd); }

#endif

}  // namespace varnet

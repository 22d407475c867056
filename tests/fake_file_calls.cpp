#include "tests/fake_file_calls.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

#include "platform/linux/file_calls.h"

namespace varnet {
namespace testing {

FakeFileCalls &FileCalls() {
  static FakeFileCalls calls;
  return calls;
}

void ResetFileCalls() { FileCalls() = FakeFileCalls(); }

namespace {

void RunOnce(void (*&hook)()) {
  // The hook is cleared before it runs, so file calls made inside it cannot start it again.
  void (*const run)() = hook;
  hook = nullptr;
  if (run != nullptr) run();
}

}  // namespace
}  // namespace testing

int OpenForReading(const char *path, int flags) {
  testing::FakeFileCalls &calls = testing::FileCalls();
  ++calls.opens;
  if (calls.interruptOpens > 0) return --calls.interruptOpens, -EINTR;
  const int fd = open(path, flags);
  return fd < 0 ? -errno : fd;
}

long ReadSome(int fd, void *out, std::size_t count) {
  testing::FakeFileCalls &calls = testing::FileCalls();
  ++calls.reads;
  if (calls.interruptReads > 0) return --calls.interruptReads, -EINTR;
  const long got = static_cast<long>(read(fd, out, count));
  if (got < 0) return -errno;
  if (got > 0) testing::RunOnce(calls.afterFirstRead);
  return got;
}

long long SeekDescriptor(int fd, long long offset, int whence) {
  const long long at = static_cast<long long>(lseek(fd, static_cast<off_t>(offset), whence));
  if (at < 0) return -errno;
  if (whence == SEEK_END) testing::RunOnce(testing::FileCalls().afterSeekToEnd);
  return at;
}

long ListSome(int fd, void *out, std::size_t count) {
  testing::FakeFileCalls &calls = testing::FileCalls();
  if (calls.interruptLists > 0) return --calls.interruptLists, -EINTR;
  const long got = syscall(SYS_getdents64, fd, out, count);
  return got < 0 ? -errno : got;
}

void CloseDescriptor(int fd) { close(fd); }

}  // namespace varnet

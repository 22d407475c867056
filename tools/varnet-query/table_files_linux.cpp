#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/varnet-query/os_reason.h"
#include "tools/varnet-query/table_files.h"

namespace varnet::tool {
namespace {

bool ReadAll(int fd, std::vector<std::uint8_t> *out, std::string *reason) {
  std::uint8_t chunk[65536];
  while (out->size() <= kLargestFile) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return *reason = ErrnoReason(errno), false;
    if (got == 0) return true;
    out->insert(out->end(), chunk, chunk + got);
  }
  return *reason = "larger than 64 MiB, not an SMBIOS table", false;
}

}  // namespace

PathKind KindOf(const std::string &path, std::string *reason) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return *reason = ErrnoReason(errno), PathKind::kMissing;
  return S_ISDIR(info.st_mode) ? PathKind::kFolder : PathKind::kFile;
}

bool ReadRegularFile(const std::string &path, std::vector<std::uint8_t> *out, std::string *reason) {
  // Non-blocking, so that opening a FIFO returns at once and fstat can refuse it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return *reason = ErrnoReason(errno), false;
  struct stat info;
  bool ok = false;
  if (fstat(fd, &info) != 0)
    *reason = ErrnoReason(errno);
  else if (!S_ISREG(info.st_mode))
    *reason = "not a regular file";
  else if (static_cast<std::uint64_t>(info.st_size) > kLargestFile)
    *reason = "larger than 64 MiB, not an SMBIOS table";
  else
    ok = ReadAll(fd, out, reason);
  close(fd);
  return ok;
}

}  // namespace varnet::tool

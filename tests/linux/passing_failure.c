/* A first query that finds no free descriptor answers the defaults, and is
 * not kept: the query after the descriptors are free again answers the
 * firmware's values. Usage: passing_failure VENDOR MODEL */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include "varnet.h"

enum { kLimit = 64 };

static int passed = 0, failed = 0;

static void Expect(int (*query)(char *), const char *expected, const char *when) {
  char answer[VARNET_BUFFER_SIZE];
  query(answer);
  if (strcmp(answer, expected) == 0) {
    ++passed;
  } else {
    ++failed;
    printf("FAILED: %s: \"%s\", expected \"%s\"\n", when, answer, expected);
  }
}

int main(int argc, char **argv) {
  struct rlimit limit = {kLimit, kLimit};
  int held[kLimit], count = 0, fd;
  if (argc != 3) {
    printf("usage: passing_failure VENDOR MODEL\n");
    return 2;
  }
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return perror("setrlimit"), 1;
  while (count < kLimit && (fd = open("/dev/null", O_RDONLY)) >= 0) held[count++] = fd;
  if (errno != EMFILE) return perror("open"), 1;
  Expect(GetDeviceVendor, "UNKNOWN", "with no free descriptor");
  Expect(GetDeviceModel, "PC", "with no free descriptor");
  while (count > 0) close(held[--count]);
  Expect(GetDeviceVendor, argv[1], "after the descriptors are free");
  Expect(GetDeviceModel, argv[2], "after the descriptors are free");
  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

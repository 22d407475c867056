/* A host's first query in a process that has never run the library's code:
 * load the library, warm the path with one bare read of the two firmware
 * files, then time that bare read again and the first GetDeviceModel, and
 * count the first query's page faults. Prints "BARE_NS QUERY_NS FAULTS
 * DLOPEN_NS".
 * Usage: cold_start LIBRARY [--prefault]: with --prefault, every page the
 * library maps is read first, which leaves only the code and data touched
 * for the first time. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

typedef int (*Export)(char *);

static const char *const kFiles[] = {"/sys/firmware/dmi/tables/DMI",
                                     "/sys/firmware/dmi/tables/smbios_entry_point"};
static char fileBuffer[64 * 1024];
static char answer[1024];

static void BareReads(void) {
  size_t i;
  for (i = 0; i < sizeof kFiles / sizeof kFiles[0]; ++i) {
    const int fd = open(kFiles[i], O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      if (read(fd, fileBuffer, sizeof fileBuffer) < 0) fileBuffer[0] = 0;
      close(fd);
    }
  }
}

static long long Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static long MinorFaults(void) {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

static char maps[64 * 1024];

/* Reads a byte of every page that a readable mapping of `library` covers;
 * without stdio, which would allocate and so move the library's first
 * allocation onto another page. */
static void Prefault(const char *library) {
  const char *name = strrchr(library, '/');
  char *line, *next;
  long got = 0;
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (got < (long)sizeof maps - 1) {
    const long more = (long)read(fd, maps + got, sizeof maps - 1 - (size_t)got);
    if (more <= 0) break;
    got += more;
  }
  close(fd);
  maps[got] = 0;
  name = name ? name + 1 : library;
  for (line = maps; *line != 0; line = next) {
    char *end;
    unsigned long from, to;
    next = strchr(line, '\n');
    if (next == NULL) break;
    *next++ = 0;
    if (strstr(line, name) == NULL) continue;
    from = strtoul(line, &end, 16);
    to = strtoul(end + 1, &end, 16);
    if (end[1] != 'r') continue;
    for (; from < to; from += 4096) (void)*(volatile const char *)from;
  }
}

int main(int argc, char **argv) {
  void *library, *symbol;
  Export getDeviceModel;
  long long loadStart, loadEnd, bareStart, bareEnd, queryStart, queryEnd;
  long faultsBefore, faultsAfter;
  int length;
  if (argc < 2) {
    fprintf(stderr, "usage: cold_start LIBRARY [--prefault]\n");
    return 2;
  }
  loadStart = Now();
  library = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
  loadEnd = Now();
  symbol = library ? dlsym(library, "GetDeviceModel") : NULL;
  if (symbol == NULL) {
    fprintf(stderr, "cold_start: %s\n", dlerror());
    return 1;
  }
  memcpy(&getDeviceModel, &symbol, sizeof getDeviceModel);
  if (argc > 2 && strcmp(argv[2], "--prefault") == 0) Prefault(argv[1]);
  memset(answer, 1, sizeof answer); /* the host's buffer is not the library's cost */
  BareReads();
  (void)Now();
  (void)MinorFaults();

  bareStart = Now();
  BareReads();
  bareEnd = Now();
  faultsBefore = MinorFaults();
  queryStart = Now();
  length = getDeviceModel(answer);
  queryEnd = Now();
  faultsAfter = MinorFaults();
  if (length <= 0) {
    fprintf(stderr, "cold_start: no model\n");
    return 1;
  }
  printf("%lld %lld %ld %lld\n", bareEnd - bareStart, queryEnd - queryStart,
         faultsAfter - faultsBefore, loadEnd - loadStart);
  return 0;
}

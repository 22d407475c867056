/* A thread cancelled while its first query reads the firmware table is not
 * cancelled inside the library: the query finishes, closes its file and
 * frees its buffer, and the cancellation acts at the thread's own next
 * cancellation point. The table is large, so the main thread sees its file
 * open and cancels then. The program interposes malloc, realloc and free
 * to count what the cancelled thread leaves allocated: the record alone.
 * Usage: cancel_first_query MODEL */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "varnet.h"

static __thread int inWorker = 0;
static volatile long workerBytes = 0; /* what the worker holds */

extern void *__libc_malloc(size_t size);
extern void *__libc_realloc(void *block, size_t size);
extern void __libc_free(void *block);

static void Count(void *block, long sign) {
  if (inWorker && block) workerBytes += sign * (long)malloc_usable_size(block);
}

void *malloc(size_t size) {
  void *block = __libc_malloc(size);
  Count(block, 1);
  return block;
}

void *realloc(void *block, size_t size) {
  void *moved;
  Count(block, -1);
  moved = __libc_realloc(block, size);
  Count(moved ? moved : block, 1);
  return moved;
}

void free(void *block) {
  Count(block, -1);
  __libc_free(block);
}

static const char kDmi[] = "/sys/firmware/dmi/tables/DMI";
static volatile int go = 0, queried = 0;
static int passed = 0, failed = 0;

static void Expect(int ok, const char *what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    printf("FAILED: %s\n", what);
  }
}

/* The descriptors this process holds, and whether one of them is kDmi. */
static int Descriptors(int *dmiOpen) {
  DIR *dir = opendir("/proc/self/fd");
  struct dirent *entry;
  int count = 0;
  *dmiOpen = 0;
  if (!dir) return -1;
  while ((entry = readdir(dir)) != NULL) {
    char target[256];
    ssize_t length;
    if (entry->d_name[0] == '.') continue;
    ++count;
    length = readlinkat(dirfd(dir), entry->d_name, target, sizeof target - 1);
    if (length < 0) continue;
    target[length] = '\0';
    if (strcmp(target, kDmi) == 0) *dmiOpen = 1;
  }
  closedir(dir);
  return count;
}

static void *Worker(void *unused) {
  char answer[VARNET_BUFFER_SIZE];
  (void)unused;
  while (!go) {
  }
  inWorker = 1;
  GetDeviceModel(answer);
  inWorker = 0;
  queried = 1;
  for (;;) pthread_testcancel();
  return NULL;
}

int main(int argc, char **argv) {
  pthread_t worker;
  void *result = NULL;
  char answer[VARNET_BUFFER_SIZE];
  int before, after, dmiOpen = 0;
  const time_t deadline = time(NULL) + 20;
  if (argc != 2) return printf("usage: cancel_first_query MODEL\n"), 2;
  before = Descriptors(&dmiOpen);
  if (pthread_create(&worker, NULL, Worker, NULL) != 0) return perror("pthread_create"), 1;
  go = 1;
  while (!dmiOpen && !queried && time(NULL) < deadline) Descriptors(&dmiOpen);
  Expect(dmiOpen, "the first query was seen with the table open");
  pthread_cancel(worker);
  pthread_join(worker, &result);
  Expect(result == PTHREAD_CANCELED, "the thread was cancelled");
  Expect(queried, "its query finished first");
  after = Descriptors(&dmiOpen);
  Expect(after == before && !dmiOpen, "no descriptor was left open");
  Expect(workerBytes < 65536, "the thread left no more than the record");
  GetDeviceModel(answer);
  Expect(strcmp(answer, argv[1]) == 0, "the record is the table's");
  printf("%d passed, %d failed (%ld bytes left by the thread)\n", passed, failed, workerBytes);
  return failed ? 1 : 0;
}

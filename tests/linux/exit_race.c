/* Worker threads query in a loop while the main thread calls exit(): the
 * library must free nothing then, since the workers still read the record.
 * In plain builds the program interposes malloc and free: it notes the
 * blocks that the first query leaves allocated, and fails at once if one of
 * them is freed after exit() has begun. Sanitizer builds see the use after
 * free itself. Usage: exit_race VENDOR MODEL */
#define _GNU_SOURCE
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "varnet.h"

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern void *__libc_malloc(size_t size);
extern void __libc_free(void *pointer);

enum { kTracked = 64 };
static void *tracked[kTracked];
static volatile int tracking = 0, exiting = 0;

void *malloc(size_t size) {
  void *block = __libc_malloc(size);
  int i;
  for (i = 0; tracking && block && i < kTracked; ++i) {
    if (!tracked[i]) {
      tracked[i] = block;
      break;
    }
  }
  return block;
}

void free(void *block) {
  int i;
  for (i = 0; block && i < kTracked; ++i) {
    if (tracked[i] != block) continue;
    if (exiting) {
      static const char message[] = "FAILED: the record was freed after exit() began\n";
      if (write(2, message, sizeof message - 1) < 0) _exit(1);
      _exit(1);
    }
    tracked[i] = NULL; /* freed during the first query: not the record */
  }
  __libc_free(block);
}

static void MarkExit(void) { exiting = 1; }
#define TRACK(on) (tracking = (on))
#else
static void MarkExit(void) {}
#define TRACK(on) ((void)0)
#endif

static const char *vendor, *model;
static volatile int wrong = 0;

static void *Ask(void *unused) {
  char answer[VARNET_BUFFER_SIZE];
  (void)unused;
  for (;;) {
    GetDeviceVendor(answer);
    if (strcmp(answer, vendor) != 0) wrong = 1;
    GetDeviceModel(answer);
    if (strcmp(answer, model) != 0) wrong = 1;
  }
  return NULL;
}

static void Race(void) {
  char answer[VARNET_BUFFER_SIZE];
  pthread_t workers[4];
  int i;
  TRACK(1);
  GetDeviceModel(answer);
  TRACK(0);
  for (i = 0; i < 4; ++i) pthread_create(&workers[i], NULL, Ask, NULL);
  usleep(20000);
  if (wrong) {
    printf("FAILED: wrong answers before exit\n");
    _exit(1);
  }
  /* Registered last, so it runs first: every free from here on is at exit. */
  atexit(MarkExit);
  exit(0);
}

int main(int argc, char **argv) {
  int run, passed = 0, failed = 0;
  if (argc != 3) {
    printf("usage: exit_race VENDOR MODEL\n");
    return 2;
  }
  vendor = argv[1];
  model = argv[2];
  for (run = 0; run < 20; ++run) {
    int status = 0;
    const pid_t child = fork();
    if (child == 0) Race();
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
      ++passed;
    } else {
      ++failed;
      printf("FAILED: run %d: %s %d\n", run, WIFSIGNALED(status) ? "signal" : "exit status",
             WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    }
  }
  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

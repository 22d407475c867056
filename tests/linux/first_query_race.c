/* Threads that ask their first questions at once, as a host's workers may:
 * every thread must get the firmware's answers. Run under helgrind with
 * helgrind.supp, it shows that the suppressions hide the reports on the
 * record's publication and nothing else. Usage: first_query_race VENDOR MODEL */
#include <pthread.h>
#include <stdio.h>
#include <string.h>

#include "varnet.h"

enum { kThreads = 8 };

static const char *vendor, *model;

static void *Ask(void *wrong) {
  char answer[VARNET_BUFFER_SIZE];
  GetDeviceModel(answer);
  if (strcmp(answer, model) != 0) *(int *)wrong = 1;
  GetDeviceVendor(answer);
  if (strcmp(answer, vendor) != 0) *(int *)wrong = 1;
  return NULL;
}

int main(int argc, char **argv) {
  pthread_t threads[kThreads];
  int wrong[kThreads] = {0}, i, failed = 0;
  if (argc != 3) {
    printf("usage: first_query_race VENDOR MODEL\n");
    return 2;
  }
  vendor = argv[1];
  model = argv[2];
  for (i = 0; i < kThreads; ++i) pthread_create(&threads[i], NULL, Ask, &wrong[i]);
  for (i = 0; i < kThreads; ++i) {
    pthread_join(threads[i], NULL);
    if (wrong[i]) {
      printf("FAILED: thread %d got other answers\n", i);
      failed = 1;
    }
  }
  if (!failed) printf("%d threads answered \"%s\" / \"%s\"\n", kThreads, vendor, model);
  return failed;
}

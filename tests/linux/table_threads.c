/* Threads that share one opened table, as a host's workers may: each asks
 * for fields of every kind over and over while the others do, and opens and
 * closes tables of its own from the same bytes meanwhile; every answer must
 * be the one the table gave before the threads started. Run under
 * ThreadSanitizer (the linux-tsan preset) and helgrind, it shows that a
 * table needs no lock. Usage: table_threads TABLE_FILE */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "varnet.h"

enum { kThreads = 8, kRounds = 50, kNames = 12 };

static const char *const kFieldNames[kNames] = {
    "biosVendor",     "systemProductName", "systemUuid",    "chassisType", "oemString1",
    "source",         "computerMaker",     "computerModel", "hardwareId0", "hardwareId14",
    "virtualization", "identitySource"};

static unsigned char bytes[65536];
static size_t size;
static VarnetTable *shared;
static char expected[kNames][VARNET_BUFFER_SIZE];

/* Whether `table` gives every expected answer. */
static int Agrees(const VarnetTable *table) {
  char answer[VARNET_BUFFER_SIZE];
  int i;
  for (i = 0; i < kNames; ++i) {
    if (GetTableField(table, kFieldNames[i], answer) < 0 || strcmp(answer, expected[i]) != 0)
      return 0;
  }
  return 1;
}

static void *Ask(void *wrong) {
  int round;
  for (round = 0; round < kRounds; ++round) {
    VarnetTable *own = NULL;
    if (!Agrees(shared)) *(int *)wrong = 1;
    if (OpenDeviceTable(bytes, size, &own) != VARNET_TABLE_OK || !Agrees(own)) *(int *)wrong = 1;
    CloseDeviceTable(own);
  }
  return NULL;
}

int main(int argc, char **argv) {
  pthread_t threads[kThreads];
  int wrong[kThreads] = {0}, i, failed = 0;
  FILE *file = argc == 2 ? fopen(argv[1], "rb") : NULL;
  if (file == NULL) return printf("usage: table_threads TABLE_FILE\n"), 2;
  size = fread(bytes, 1, sizeof bytes, file);
  fclose(file);
  if (OpenDeviceTable(bytes, size, &shared) != VARNET_TABLE_OK)
    return printf("FAILED: %s does not open\n", argv[1]), 1;
  for (i = 0; i < kNames; ++i) GetTableField(shared, kFieldNames[i], expected[i]);
  if (expected[0][0] == '\0' || expected[8][0] == '\0')
    return printf("FAILED: %s gives no vendor or no hardware ID\n", argv[1]), 1;
  for (i = 0; i < kThreads; ++i) pthread_create(&threads[i], NULL, Ask, &wrong[i]);
  for (i = 0; i < kThreads; ++i) {
    pthread_join(threads[i], NULL);
    if (wrong[i]) {
      printf("FAILED: thread %d got other answers\n", i);
      failed = 1;
    }
  }
  CloseDeviceTable(shared);
  if (!failed)
    printf("%d threads, %d rounds each: the table's answers every time\n", kThreads, kRounds);
  return failed;
}

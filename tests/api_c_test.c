/* The exports through the public header, from C, against the built library
 * on whatever firmware this machine has. */
#include <stdio.h>
#include <string.h>

#include "varnet.h"

static int failures = 0;

static void Check(int ok, const char *what) {
  if (!ok) {
    ++failures;
    printf("FAILED: %s\n", what);
  }
}

static void CheckAnswer(int (*query)(char *), const char *name) {
  char buffer[VARNET_BUFFER_SIZE + 1];
  char again[VARNET_BUFFER_SIZE];
  int length;
  memset(buffer, 'x', sizeof buffer);
  length = query(buffer);
  Check(length > 0 && length < VARNET_BUFFER_SIZE, "length within the buffer");
  Check(buffer[VARNET_BUFFER_SIZE] == 'x', "nothing past the buffer");
  Check((int)strlen(buffer) == length, "result counts the bytes before the NUL");
  Check(query(again) == length && strcmp(again, buffer) == 0, "same answer twice");
  Check(query(NULL) == 0, "null buffer gives 0");
  printf("%s: %s\n", name, buffer);
}

int main(void) {
  CheckAnswer(GetDeviceVendor, "vendor");
  CheckAnswer(GetDeviceModel, "model");
  printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
  return failures ? 1 : 0;
}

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

/* A field is the vendor or model answer's text where the firmware gave one,
 * and empty where the answer is the default. */
static void CheckField(const char *name, int (*query)(char *), const char *defaultText) {
  char field[VARNET_BUFFER_SIZE + 1];
  char answer[VARNET_BUFFER_SIZE];
  int length;
  memset(field, 'x', sizeof field);
  length = GetDeviceField(name, field);
  query(answer);
  Check(length >= 0 && length < VARNET_BUFFER_SIZE, "field length within the buffer");
  Check(field[VARNET_BUFFER_SIZE] == 'x', "nothing past the buffer");
  Check((int)strlen(field) == length, "field result counts the bytes before the NUL");
  Check(strcmp(length ? field : defaultText, answer) == 0, "field agrees with its answer");
  Check(GetDeviceField(name, NULL) == 0, "null buffer gives 0");
  printf("%s: %s\n", name, field);
}

int main(void) {
  char buffer[VARNET_BUFFER_SIZE];
  CheckAnswer(GetDeviceVendor, "vendor");
  CheckAnswer(GetDeviceModel, "model");
  CheckField("biosVendor", GetDeviceVendor, "UNKNOWN");
  CheckField("systemProductName", GetDeviceModel, "PC");
  Check(GetDeviceField("source", buffer) > 0, "source named");
  printf("source: %s\n", buffer);
  buffer[0] = 'x';
  Check(GetDeviceField("no such field", buffer) == -1 && buffer[0] == '\0',
        "unknown name gives -1 and an empty text");
  Check(GetDeviceField(NULL, buffer) == -1, "null name gives -1");
  printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
  return failures ? 1 : 0;
}

/* A host that holds tables as bytes, as a fleet tool does: each FILE read
 * whole and opened with OpenDeviceTable, and each field named in NAMES (a
 * file, one name a line, as varnet-query --list-fields prints them) written
 * as `varnet-query --table FILE --field NAME...` writes it: the answer's
 * bytes, then a newline. Each file's answers follow a line "== FILE"; one
 * that does not open gives "(unknown format)" or "(no memory)" instead.
 * Usage: table_host NAMES FILE... */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "varnet.h"

/* The whole file and a NUL after it, or null; `*size` its bytes. */
static unsigned char *ReadWhole(const char *path, size_t *size) {
  FILE *file = fopen(path, "rb");
  unsigned char *bytes = NULL;
  size_t room = 0, got;
  *size = 0;
  if (file == NULL) return NULL;
  for (;;) {
    if (*size + 1 >= room) {
      unsigned char *grown = (unsigned char *)realloc(bytes, room = 2 * room + 4096);
      if (grown == NULL) {
        free(bytes);
        fclose(file);
        *size = 0;
        return NULL;
      }
      bytes = grown;
    }
    got = fread(bytes + *size, 1, room - *size, file);
    if (got == 0) break;
    *size += got;
  }
  fclose(file);
  if (bytes != NULL) bytes[*size] = '\0';
  return bytes;
}

static void PrintFields(const VarnetTable *table, char *names) {
  char buffer[VARNET_BUFFER_SIZE];
  char *name = names, *end;
  while (*name != '\0') {
    end = name + strcspn(name, "\r\n");
    if (end != name) {
      char kept = *end;
      int length;
      *end = '\0';
      length = GetTableField(table, name, buffer);
      /* printf alone: the ARM64 host has msvcrt's, and no stdout to name. */
      if (length < 0)
        printf("(unknown field %s)\n", name);
      else
        printf("%s\n", buffer);
      *end = kept;
    }
    name = *end != '\0' ? end + 1 : end;
  }
}

int main(int argc, char **argv) {
  size_t size;
  unsigned char *names;
  int i;
  if (argc < 2) return puts("usage: table_host NAMES FILE..."), 2;
  names = ReadWhole(argv[1], &size);
  if (names == NULL) return puts("cannot read the names"), 2;
  for (i = 2; i < argc; ++i) {
    unsigned char *bytes = ReadWhole(argv[i], &size);
    VarnetTable *table;
    const int opened = OpenDeviceTable(bytes, size, &table);
    free(bytes); /* not kept by the table */
    printf("== %s\n", argv[i]);
    if (opened == VARNET_TABLE_OK)
      PrintFields(table, (char *)names);
    else
      puts(opened == VARNET_TABLE_NO_MEMORY ? "(no memory)" : "(unknown format)");
    CloseDeviceTable(table);
  }
  free(names);
  return fflush(NULL) == 0 ? 0 : 1;
}

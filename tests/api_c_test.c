/* The exports through the public header, from C, against the built library
 * on whatever firmware this machine has, and a table held as bytes. */
#include <stdio.h>
#include <string.h>

#include "varnet.h"

/* Runs as a plain C program that counts failed checks and turns the count into its exit code. The
   live firmware's values can't be known in advance, so those checks compare the exports with each
   other: an answer with its repeat, a field with the answer built from it. Exact texts are
   expected only from kTable, whose bytes are fixed here. Buffers and pointers are filled with junk
   before a call, so a result that was not written shows. */
static int failures = 0;

static void Check(int ok, const char *what) {
  if (!ok) {
    ++failures;
    printf("FAILED: %s\n", what);
  }
}

static void CheckAnswer(int (*query)(char *), const char *name) {
  /* One byte more than the library may use: the last 'x' must survive the call. */
  char buffer[VARNET_BUFFER_SIZE + 1];
  char again[VARNET_BUFFER_SIZE];
  int length;
  memset(buffer, 'x', sizeof buffer);
  length = query(buffer);
  Check(length > 0 && length < VARNET_BUFFER_SIZE, "length within the buffer");
  Check(buffer[VARNET_BUFFER_SIZE] == 'x', "nothing past the buffer");
  Check((int)strlen(buffer) == length, "result counts the bytes before the NUL");
  /* The && matters: the second query has to fill `again` before strcmp reads it. */
  Check(query(again) == length && strcmp(again, buffer) == 0, "same answer twice");
  Check(query(NULL) == 0, "null buffer gives 0");
  printf("%s: %s\n", name, buffer);
}

/* A field is its seed answer's text where the firmware gave one, and empty
 * where the answer is the default. */
static void CheckField(const char *name, int (*seed)(char *), const char *defaultText) {
  char field[VARNET_BUFFER_SIZE + 1];
  char answer[VARNET_BUFFER_SIZE];
  int length;
  memset(field, 'x', sizeof field);
  length = GetDeviceField(name, field);
  seed(answer);
  Check(length >= 0 && length < VARNET_BUFFER_SIZE, "field length within the buffer");
  Check(field[VARNET_BUFFER_SIZE] == 'x', "nothing past the buffer");
  Check((int)strlen(field) == length, "field result counts the bytes before the NUL");
  /* A length of 0 means the firmware gave no text, so the answer must be the default: an empty
     biosVendor needs "UNKNOWN" from GetDeviceVendor. */
  Check(strcmp(length ? field : defaultText, answer) == 0, "field agrees with its answer");
  Check(GetDeviceField(name, NULL) == 0, "null buffer gives 0");
  printf("%s: %s\n", name, field);
}

/* A saved table: a BIOS vendor, a product name, the end structure. */
static const unsigned char kTable[] = {0, 3, 4, 0, 46, 0, 0, 0,
                                       /* type 0: vendor string 1 */
                                       0, 18, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A',
                                       'c', 'm', 'e', 0, 0,
                                       /* type 1: product string 1 */
                                       1, 8, 1, 0, 0, 1, 0, 0, 'R', 'o', 'c', 'k', 'e', 't', 0, 0,
                                       /* the end */
                                       127, 4, 2, 0, 0, 0};

static void CheckTable(void) {
  char buffer[VARNET_BUFFER_SIZE];
  /* Starts non-null, so the open itself must have stored the pointer. */
  VarnetTable *table = (VarnetTable *)&buffer; /* overwritten */
  Check(OpenDeviceTable(kTable, sizeof kTable, &table) == VARNET_TABLE_OK && table != NULL,
        "a saved table opens");
  Check(GetTableField(table, "biosVendor", buffer) == 4 && strcmp(buffer, "Acme") == 0,
        "the table's vendor");
  Check(GetTableField(table, "systemProductName", buffer) == 6 && strcmp(buffer, "Rocket") == 0,
        "the table's product");
  Check(GetTableField(table, "source", buffer) == 5 && strcmp(buffer, "table") == 0,
        "a saved table's source");
  /* The 4 is the third byte of the table's header, after the major version 3. */
  Check(GetTableField(table, "smbiosMinorVersion", buffer) == 1 && strcmp(buffer, "4") == 0,
        "the table's version");
  Check(GetTableField(table, "systemFamily", NULL) == 0, "null buffer gives 0");
  buffer[0] = 'x';
  Check(GetTableField(table, "no such field", buffer) == -1 && buffer[0] == '\0',
        "unknown name gives -1 and an empty text");
  buffer[0] = 'x';
  Check(GetTableField(NULL, "source", buffer) == -1 && buffer[0] == '\0',
        "null table gives -1 and an empty text");
  CloseDeviceTable(table);
  CloseDeviceTable(NULL);
  table = (VarnetTable *)&buffer;
  /* Seven bytes end inside the 8-byte header. The pointer is junk again beforehand, so a failed
     open must set it to null. */
  Check(OpenDeviceTable(kTable, 7, &table) == VARNET_TABLE_UNKNOWN_FORMAT && table == NULL,
        "a cut header is no table");
  table = (VarnetTable *)&buffer;
  /* The header announces 46 stream bytes (24 + 16 + 6), and with the last byte cut only 45 follow
     it. An open refuses that. */
  Check(OpenDeviceTable(kTable, sizeof kTable - 1, &table) == VARNET_TABLE_UNKNOWN_FORMAT &&
            table == NULL,
        "a header longer than its bytes is no table");
  Check(OpenDeviceTable(NULL, 0, &table) == VARNET_TABLE_UNKNOWN_FORMAT, "null bytes");
  Check(OpenDeviceTable(kTable, sizeof kTable, NULL) == VARNET_TABLE_UNKNOWN_FORMAT,
        "null table pointer");
}

int main(void) {
  char buffer[VARNET_BUFFER_SIZE];
  CheckAnswer(GetDeviceVendor, "vendor");
  CheckAnswer(GetDeviceModel, "model");
  CheckField("biosVendor", GetDeviceVendor, "UNKNOWN");
  CheckField("systemProductName", GetDeviceModel, "PC");
  /* Holds without firmware tables too, as the source then reads "none". */
  Check(GetDeviceField("source", buffer) > 0, "source named");
  printf("source: %s\n", buffer);
  buffer[0] = 'x';
  Check(GetDeviceField("no such field", buffer) == -1 && buffer[0] == '\0',
        "unknown name gives -1 and an empty text");
  Check(GetDeviceField(NULL, buffer) == -1, "null name gives -1");
  CheckTable();
  /* The whole program counts as one test, however many checks failed. */
  printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
  return failures ? 1 : 0;
}

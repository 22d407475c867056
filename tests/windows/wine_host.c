/* A host program as users write one: loads varnet.dll beside it, finds the
 * exports by name and by ordinal (the table interface's too), and checks
 * the answers, and the fields named, against the UTF-8 bytes given in hex
 * on the command line; then unloads, loads again and checks again. From the
 * second load on, the first load's base is reserved, so the loader must
 * place the DLL elsewhere and apply its relocations.
 * Usage: wine_host VENDOR_HEX MODEL_HEX [CYCLES [FIELD=HEX...]] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef int(__cdecl *Query)(char *buffer);
typedef int(__cdecl *FieldQuery)(const char *name, char *buffer);

static int passed = 0, failed = 0;

static void Check(int ok, const char *what, const char *detail) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    printf("FAILED: %s %s\n", what, detail);
  }
}

static void FromHex(const char *hex, char *out) {
  size_t i, n = strlen(hex) / 2;
  for (i = 0; i < n; ++i) {
    char pair[3] = {hex[2 * i], hex[2 * i + 1], 0};
    out[i] = (char)strtoul(pair, NULL, 16);
  }
  out[n] = 0;
}

static void CheckQuery(Query query, const char *expected, const char *what) {
  char buffer[1024];
  char shown[2100] = "";
  int length, i;
  if (!query) {
    Check(0, what, "not exported");
    return;
  }
  memset(buffer, 'x', sizeof buffer);
  length = query(buffer);
  for (i = 0; i < length && i < 1000; ++i) sprintf(shown + 2 * i, "%02x", (unsigned char)buffer[i]);
  Check(length == (int)strlen(expected) && strcmp(buffer, expected) == 0, what, shown);
  Check(buffer[1023] == 'x', what, "wrote past 1023 bytes");
  Check(query(NULL) == 0, what, "null buffer");
}

/* FIELD=HEX: the field's answer is those bytes. */
static void CheckField(FieldQuery query, const char *pair, const char *what) {
  char name[64], expected[1024], buffer[1024];
  const char *equals = strchr(pair, '=');
  size_t nameLength = equals ? (size_t)(equals - pair) : 0;
  int length;
  if (!query || nameLength == 0 || nameLength >= sizeof name || strlen(equals + 1) > 2000) {
    Check(0, what, query ? pair : "not exported");
    return;
  }
  memcpy(name, pair, nameLength);
  name[nameLength] = 0;
  FromHex(equals + 1, expected);
  memset(buffer, 'x', sizeof buffer);
  length = query(name, buffer);
  Check(length == (int)strlen(expected) && strcmp(buffer, expected) == 0, what, pair);
  Check(buffer[1023] == 'x', what, "wrote past 1023 bytes");
  Check(query(name, NULL) == 0, what, "null buffer");
  Check(query("no such field", buffer) == -1 && buffer[0] == 0, what, "unknown name");
}

/* FARPROC's own type differs by target; void (*)(void) converts to any. */
static Query Find(HMODULE dll, const char *name) {
  return (Query)(void (*)(void))GetProcAddress(dll, name);
}

static FieldQuery FindField(HMODULE dll, const char *name) {
  return (FieldQuery)(void (*)(void))GetProcAddress(dll, name);
}

#if defined(__aarch64__)
/* Windows on ARM64 walks every frame by its .pdata entry: the system's
 * unwinder must find the export's, starting where the export does. */
static void CheckUnwindEntry(HMODULE dll, Query query, const char *what) {
  ULONG_PTR address = (ULONG_PTR)(void (*)(void))query, base = 0;
  PRUNTIME_FUNCTION entry = query ? RtlLookupFunctionEntry(address, &base, NULL) : NULL;
  Check(entry && base == (ULONG_PTR)dll && entry->BeginAddress == address - base, what,
        "no unwind entry");
}
#endif

/* Loads, checks and unloads; returns where the DLL was (null if nowhere). */
static HMODULE LoadAndCheck(const char *vendor, const char *model, char **fields, int fieldCount,
                            HMODULE reserved) {
  int i;
  HMODULE dll = LoadLibraryW(L"varnet.dll");
  Check(dll != NULL, "LoadLibrary", "varnet.dll");
  if (!dll) return NULL;
  if (reserved) Check(dll != reserved, "relocated", "loaded at the reserved base");
  CheckQuery(Find(dll, "GetDeviceVendor"), vendor, "vendor by name");
  CheckQuery(Find(dll, "GetDeviceModel"), model, "model by name");
  CheckQuery(Find(dll, MAKEINTRESOURCEA(2)), vendor, "vendor by ordinal 2");
  CheckQuery(Find(dll, MAKEINTRESOURCEA(1)), model, "model by ordinal 1");
#if defined(__aarch64__)
  /* The other two exports are frameless jumps into shared code, which the
   * unwinder takes as leaves without an entry. */
  CheckUnwindEntry(dll, (Query)(void (*)(void))FindField(dll, "GetDeviceField"),
                   "GetDeviceField's unwind entry");
#endif
  /* The table interface (tests/table_host.c calls it) at ordinals 4 to 6. */
  Check(Find(dll, "OpenDeviceTable") &&
            Find(dll, MAKEINTRESOURCEA(4)) == Find(dll, "OpenDeviceTable"),
        "OpenDeviceTable", "at ordinal 4");
  Check(Find(dll, "GetTableField") && Find(dll, MAKEINTRESOURCEA(5)) == Find(dll, "GetTableField"),
        "GetTableField", "at ordinal 5");
  Check(Find(dll, "CloseDeviceTable") &&
            Find(dll, MAKEINTRESOURCEA(6)) == Find(dll, "CloseDeviceTable"),
        "CloseDeviceTable", "at ordinal 6");
  for (i = 0; i < fieldCount; ++i) {
    CheckField(FindField(dll, "GetDeviceField"), fields[i], "field by name");
    CheckField(FindField(dll, MAKEINTRESOURCEA(3)), fields[i], "field by ordinal 3");
  }
  Check(FreeLibrary(dll) != 0, "FreeLibrary", "");
  return dll;
}

int main(int argc, char **argv) {
  static char vendor[1024], model[1024];
  int cycles, fieldCount, i;
  HMODULE first = NULL;
  if (argc < 3 || strlen(argv[1]) > 2000 || strlen(argv[2]) > 2000) {
    printf("usage: wine_host VENDOR_HEX MODEL_HEX [CYCLES [FIELD=HEX...]]\n");
    return 2;
  }
  FromHex(argv[1], vendor);
  FromHex(argv[2], model);
  cycles = argc > 3 ? atoi(argv[3]) : 2;
  fieldCount = argc > 4 ? argc - 4 : 0;
  for (i = 0; i < cycles; ++i) {
    HMODULE dll = LoadAndCheck(vendor, model, argv + 4, fieldCount, first);
    if (i == 0 && dll && cycles > 1) {
      first = dll;
      Check(VirtualAlloc(first, 1, MEM_RESERVE, PAGE_NOACCESS) == (void *)first, "reserve",
            "the first base");
    }
  }
  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

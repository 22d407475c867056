/* Loads libvarnet.so, asks both questions and unloads it, many times in one
 * process: every cycle must answer the same (and, when given, the expected
 * texts). Run under valgrind, it shows that unloading frees everything.
 * Usage: load_cycles LIBRARY CYCLES [VENDOR MODEL] */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*Query)(char *buffer);

static int Ask(void *library, const char *name, char *answer) {
  Query query;
  /* POSIX's way to take a function from dlsym without a cast ISO C forbids. */
  *(void **)&query = dlsym(library, name);
  return query != NULL && query(answer) == (int)strlen(answer);
}

int main(int argc, char **argv) {
  char vendor[1023], model[1023], firstVendor[1023] = "", firstModel[1023] = "";
  int cycles, i, passed = 0, failed = 0;
  if (argc != 3 && argc != 5) {
    printf("usage: load_cycles LIBRARY CYCLES [VENDOR MODEL]\n");
    return 2;
  }
  cycles = atoi(argv[2]);
  for (i = 0; i < cycles; ++i) {
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    int ok = library != NULL && Ask(library, "GetDeviceVendor", vendor) &&
             Ask(library, "GetDeviceModel", model);
    if (ok && i == 0) {
      strcpy(firstVendor, vendor);
      strcpy(firstModel, model);
      if (argc == 5) ok = strcmp(vendor, argv[3]) == 0 && strcmp(model, argv[4]) == 0;
    }
    ok = ok && strcmp(vendor, firstVendor) == 0 && strcmp(model, firstModel) == 0;
    if (ok) {
      ++passed;
    } else {
      ++failed;
      printf("FAILED: cycle %d: %s / %s\n", i, library ? vendor : dlerror(), model);
    }
    if (library) dlclose(library);
  }
  printf("answers: \"%s\" / \"%s\"\n", firstVendor, firstModel);
  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

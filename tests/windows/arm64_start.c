/* The start-up of the ARM64 test programs. Debian has no mingw-w64 C runtime
 * for ARM64, so they link none: msvcrt.dll gives the arguments as it gives
 * them to its own start-up code, and exit() flushes stdout. No constructors,
 * thread-local data or atexit, which is all the programs need. */
#include <stdlib.h>

typedef struct {
  int newMode;
} StartupInfo;

int __cdecl __getmainargs(int *argc, char ***argv, char ***environment, int expandWildcards,
                          StartupInfo *info);
int main(int argc, char **argv);
void mainCRTStartup(void);

void mainCRTStartup(void) {
  int argc;
  char **argv, **environment;
  StartupInfo info = {0};
  if (__getmainargs(&argc, &argv, &environment, 0, &info) < 0) exit(255);
  exit(main(argc, argv));
}

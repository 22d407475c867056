/* A DLL that says so on the standard output when it is detached: the exit
 * test brackets varnet.dll's detach between two of these, built from this
 * file with MARKER naming each. exit_marker_before imports varnet.dll, so the
 * loader starts it after varnet.dll and detaches it just before; the host
 * imports exit_marker_after ahead of varnet.dll, and exit_marker_after
 * imports what varnet.dll imports (KERNEL32, ADVAPI32, msvcrt), so the loader
 * starts it just before varnet.dll and detaches it just after. A process
 * that dies having printed the first line and not the second died in
 * varnet.dll's detach. Each first validates every heap of the process and
 * says when one is damaged: a heap sound before varnet.dll's detach and
 * damaged after it (a block written after its free) was damaged there. (A
 * heap may be damaged before: the exit stops threads where they are, in the
 * middle of an allocation too.) The export is what the host imports. */
#include <stdlib.h>
#include <windows.h>

#include "varnet.h"

#define TEXT_OF(name) #name
#define LINE_OF(name) "detached: " TEXT_OF(name) "\n"
#define DAMAGED_OF(name) "heap damaged: " TEXT_OF(name) "\n"

/* The imports that fix the loader's order; the host calls it to import the
 * DLL, and nothing is called through the addresses. */
__declspec(dllexport) INT_PTR MARKER(int which) {
#ifdef MARKER_IMPORTS_VARNET
  (void)which;
  return (INT_PTR)GetDeviceVendor;
#else
  return which ? (INT_PTR)RegCloseKey : (INT_PTR)free;
#endif
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_DETACH) {
    /* Straight to the handle: the exit may have stopped a thread that held
     * the C library's stream. */
    static const char line[] = LINE_OF(MARKER);
    static const char damaged[] = DAMAGED_OF(MARKER);
    HANDLE heaps[64];
    DWORD written, count = GetProcessHeaps(64, heaps), i;
    for (i = 0; i < count && i < 64; ++i)
      if (!HeapValidate(heaps[i], 0, NULL)) {
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), damaged, sizeof damaged - 1, &written, NULL);
        break;
      }
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, sizeof line - 1, &written, NULL);
  }
  return TRUE;
}

/* Varnet in the hard corners of a Windows process's life.
 *   lock VENDOR MODEL: a thread makes the first query while the main thread
 *     loads a DLL whose DllMain asks too, under the loader lock that the
 *     thread's query needs. Both must answer, and the load must return.
 *   exit VENDOR MODEL: threads query in a loop while the main thread calls
 *     ExitProcess(0); the process must end with 0.
 *   exit-first VENDOR MODEL: the same, but the exit comes as soon as every
 *     thread has entered its first query, which reads the firmware and
 *     allocates the record.
 *   exit-identity VENDOR MODEL: the record is made first; each thread's
 *     first query asks for an identity field, which reads the table again,
 *     and the exit comes as soon as every thread has entered it.
 *   exit-unread VENDOR MODEL: exits before any query, so varnet.dll is
 *     detached with no record made.
 *   exit-fault VENDOR MODEL: loads the probe DLL, told to fault in its
 *     DllMain at exit, then exits as "exit" does: the fault must be seen.
 * In every mode a handler prints each fault the process meets, with the
 * module that holds its address: Wine sets a fault in a DllMain at exit
 * aside without a word (the exit status stays 0), so the test reads this.
 * The detach markers print as they are detached, one just before varnet.dll
 * and one just after; the host calls each once, which imports them.
 * Usage: loader_lock_host MODE VENDOR MODEL */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "varnet.h"

/* The detach markers (detach_marker.c), imported in this order. */
__declspec(dllimport) INT_PTR exit_marker_after(int which);
__declspec(dllimport) INT_PTR exit_marker_before(int which);

static const char *wantVendor, *wantModel;

/* The modules a fault may lie in, found before any thread starts: a handler
 * that asked the loader could wait on a lock that the exit holds. */
static const char *const moduleNames[] = {"varnet.dll",     "loader_lock_probe.dll", "ntdll.dll",
                                          "kernelbase.dll", "kernel32.dll",          "msvcrt.dll"};
static HMODULE modules[sizeof moduleNames / sizeof moduleNames[0]];
static HMODULE hostModule;

/* Straight to the handle: the C library's stream may be locked by a thread
 * that the exit stopped. */
static void Put(const char *text) {
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)strlen(text), &written, NULL);
}

static void PutHex(ULONG_PTR value, size_t digits) {
  char text[2 * sizeof value + 3] = "0x";
  size_t i;
  for (i = 0; i < digits; ++i)
    text[2 + i] = "0123456789abcdef"[(value >> (4 * (digits - 1 - i))) & 15];
  text[2 + digits] = 0;
  Put(text);
}

static const char *ModuleOf(const void *address) {
  MEMORY_BASIC_INFORMATION region;
  size_t i;
  if (VirtualQuery(address, &region, sizeof region) == 0) return "no module";
  if (region.AllocationBase == (void *)hostModule) return "loader_lock_host.exe";
  for (i = 0; i < sizeof modules / sizeof modules[0]; ++i)
    if (modules[i] != NULL && region.AllocationBase == (void *)modules[i]) return moduleNames[i];
  return "another module";
}

/* Errors only: Wine's debug messages and thread names come as exceptions
 * too. The search goes on, so the process meets the fault as it would. */
static LONG WINAPI ReportFault(EXCEPTION_POINTERS *fault) {
  const EXCEPTION_RECORD *record = fault->ExceptionRecord;
  if ((record->ExceptionCode >> 30) != 3) return EXCEPTION_CONTINUE_SEARCH;
  Put("FAULT: exception ");
  PutHex(record->ExceptionCode, 8);
  Put(" at ");
  PutHex((ULONG_PTR)record->ExceptionAddress, 2 * sizeof(void *));
  Put(" in ");
  Put(ModuleOf(record->ExceptionAddress));
  Put("\n");
  return EXCEPTION_CONTINUE_SEARCH;
}

static void WatchFaults(void) {
  size_t i;
  hostModule = GetModuleHandleW(NULL);
  for (i = 0; i < sizeof modules / sizeof modules[0]; ++i)
    modules[i] = GetModuleHandleA(moduleNames[i]);
  AddVectoredExceptionHandler(1, ReportFault);
}

static HANDLE ready, go;
static char model[VARNET_BUFFER_SIZE];
static int failed = 0;

static void Check(int ok, const char *what, const char *got) {
  if (ok) return;
  ++failed;
  printf("FAILED: %s (got '%s')\n", what, got);
}

static DWORD WINAPI FirstQuery(LPVOID unused) {
  (void)unused;
  SetEvent(ready);
  WaitForSingleObject(go, 10000);
  GetDeviceModel(model);
  return 0;
}

static int LoaderLock(void) {
  typedef const char *(*Answer)(void);
  HMODULE probe;
  HANDLE thread;
  Answer probeVendor = NULL;
  go = CreateEventW(NULL, TRUE, FALSE, L"VarnetLoaderLockGo");
  ready = CreateEventW(NULL, TRUE, FALSE, NULL);
  thread = CreateThread(NULL, 0, FirstQuery, NULL, 0, NULL);
  /* The thread must be past its own start, which takes the loader lock. */
  WaitForSingleObject(ready, 10000);
  probe = LoadLibraryW(L"loader_lock_probe.dll");
  Check(probe != NULL, "the probe DLL loads", "");
  if (probe != NULL) probeVendor = (Answer)(void (*)(void))GetProcAddress(probe, "ProbeVendor");
  Check(probeVendor != NULL && strcmp(probeVendor(), wantVendor) == 0,
        "the vendor asked in DllMain", probeVendor ? probeVendor() : "");
  Check(WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0, "the first query returns", "");
  Check(strcmp(model, wantModel) == 0, "the model asked by the thread", model);
  printf("loader lock: %s\n", failed ? "FAILED" : "passed");
  return failed ? 1 : 0;
}

/* Never cleared: the threads end with the process. */
static volatile LONG answers = 0, wrong = 0, atStart = 0, entered = 0, answeredFirst = 0;
static volatile LONG querying = 1;
enum { kThreads = 4 };
/* Opened once every thread waits, so that their first queries overlap. */
static HANDLE start;

static void Expect(int(VARNET_CALL *query)(char *), const char *want) {
  char buffer[VARNET_BUFFER_SIZE];
  query(buffer);
  if (strcmp(buffer, want) != 0) InterlockedIncrement(&wrong);
}

/* The first query asks for `identityField`, or for the vendor. */
static DWORD WINAPI QueryForever(LPVOID identityField) {
  char buffer[VARNET_BUFFER_SIZE];
  InterlockedIncrement(&atStart);
  WaitForSingleObject(start, INFINITE);
  InterlockedIncrement(&entered);
  if (identityField != NULL)
    GetDeviceField((const char *)identityField, buffer);
  else
    Expect(GetDeviceVendor, wantVendor);
  InterlockedIncrement(&answeredFirst);
  while (querying) {
    Expect(GetDeviceVendor, wantVendor);
    Expect(GetDeviceModel, wantModel);
    InterlockedIncrement(&answers);
    Sleep(0); /* lets the main thread run on a loaded machine */
  }
  return 0;
}

/* `when`: "settled" (after many answers), "first" or "identity". */
static int ExitWhileQuerying(const char *when) {
  const int settled = strcmp(when, "settled") == 0;
  const char *identityField = strcmp(when, "identity") == 0 ? "hardwareId0" : NULL;
  LONG inside;
  int i;
  if (identityField != NULL) Expect(GetDeviceModel, wantModel);
  start = CreateEventW(NULL, TRUE, FALSE, NULL);
  for (i = 0; i < kThreads; ++i)
    CloseHandle(CreateThread(NULL, 0, QueryForever, (LPVOID)identityField, 0, NULL));
  while (atStart < kThreads) Sleep(1);
  SetEvent(start);
  if (settled)
    while (answers < 1000) Sleep(1);
  else
    while (entered < kThreads) Sleep(0);
  inside = kThreads - answeredFirst;
  if (settled)
    printf("exit: %s\n", wrong ? "FAILED: wrong answers" : "exiting");
  else
    printf("exit during the %s query: %s (%ld of %d threads in it)\n", when,
           wrong ? "FAILED: wrong answers" : "exiting", inside, kThreads);
  fflush(stdout);
  ExitProcess(wrong ? 1u : 0u);
}

int main(int argc, char **argv) {
  if (argc != 4) {
    printf(
        "usage: loader_lock_host lock|exit|exit-first|exit-identity|exit-unread|exit-fault VENDOR "
        "MODEL\n");
    return 2;
  }
  if (exit_marker_after(0) == 0 || exit_marker_before(0) == 0) printf("FAILED: the markers\n");
  wantVendor = argv[2];
  wantModel = argv[3];
  if (strcmp(argv[1], "exit-fault") == 0) {
    CreateEventW(NULL, TRUE, FALSE, L"VarnetProbeFaultAtExit");
    if (LoadLibraryW(L"loader_lock_probe.dll") == NULL) printf("FAILED: the probe DLL loads\n");
  }
  WatchFaults();
  if (strcmp(argv[1], "lock") == 0) return LoaderLock();
  if (strcmp(argv[1], "exit") == 0) return ExitWhileQuerying("settled");
  if (strcmp(argv[1], "exit-first") == 0) return ExitWhileQuerying("first");
  if (strcmp(argv[1], "exit-identity") == 0) return ExitWhileQuerying("identity");
  if (strcmp(argv[1], "exit-fault") == 0) return ExitWhileQuerying("settled");
  if (strcmp(argv[1], "exit-unread") == 0) {
    printf("exit before any query: exiting\n");
    fflush(stdout);
    ExitProcess(0);
  }
  printf("unknown mode %s\n", argv[1]);
  return 2;
}

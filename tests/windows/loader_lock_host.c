/* Varnet in the hard corners of a Windows process's life.
 *   lock VENDOR MODEL: a thread makes the first query while the main thread
 *     loads a DLL whose DllMain asks too, under the loader lock that the
 *     thread's query needs. Both must answer, and the load must return.
 *   exit VENDOR MODEL: threads query in a loop while the main thread calls
 *     ExitProcess(0); the process must end with 0.
 * Usage: loader_lock_host MODE VENDOR MODEL */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "varnet.h"

static const char *wantVendor, *wantModel;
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
static volatile LONG answers = 0, wrong = 0, querying = 1;

static DWORD WINAPI QueryForever(LPVOID unused) {
  char buffer[VARNET_BUFFER_SIZE];
  (void)unused;
  while (querying) {
    GetDeviceVendor(buffer);
    if (strcmp(buffer, wantVendor) != 0) InterlockedIncrement(&wrong);
    GetDeviceModel(buffer);
    if (strcmp(buffer, wantModel) != 0) InterlockedIncrement(&wrong);
    InterlockedIncrement(&answers);
    /* Wine 8.0 itself sometimes crashes (SIGSEGV) when ExitProcess meets a
     * thread in a loop without system calls, Varnet or not. */
    Sleep(0);
  }
  return 0;
}

static int ExitWhileQuerying(void) {
  int i;
  for (i = 0; i < 4; ++i) CloseHandle(CreateThread(NULL, 0, QueryForever, NULL, 0, NULL));
  while (answers < 1000) Sleep(1);
  printf("exit: %s\n", wrong ? "FAILED: wrong answers" : "exiting");
  fflush(stdout);
  ExitProcess(wrong ? 1u : 0u);
}

int main(int argc, char **argv) {
  if (argc != 4) {
    printf("usage: loader_lock_host lock|exit VENDOR MODEL\n");
    return 2;
  }
  wantVendor = argv[2];
  wantModel = argv[3];
  if (strcmp(argv[1], "lock") == 0) return LoaderLock();
  if (strcmp(argv[1], "exit") == 0) return ExitWhileQuerying();
  printf("unknown mode %s\n", argv[1]);
  return 2;
}

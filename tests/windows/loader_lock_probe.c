/* A DLL that asks Varnet from its DllMain, under the loader lock, as a host's
 * plug-in might. When the loading host has a thread waiting on the named
 * event, the DLL first lets it go and gives it time to enter its own first
 * query, which needs the loader lock too. When the host has made the other
 * named event, the DLL faults in its DllMain at exit, as a broken DLL would:
 * the exit test must see that fault. */
#include <windows.h>

#include "varnet.h"

static char vendor[VARNET_BUFFER_SIZE];
static int faultAtExit = 0;

__declspec(dllexport) const char *ProbeVendor(void) { return vendor; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  if (reason == DLL_PROCESS_DETACH && reserved != NULL && faultAtExit) *(volatile int *)NULL = 1;
  if (reason == DLL_PROCESS_ATTACH) {
    HANDLE go = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"VarnetLoaderLockGo");
    HANDLE fault = OpenEventW(SYNCHRONIZE, FALSE, L"VarnetProbeFaultAtExit");
    faultAtExit = fault != NULL;
    if (fault != NULL) CloseHandle(fault);
    if (go != NULL) {
      SetEvent(go);
      CloseHandle(go);
      Sleep(300);
    }
    GetDeviceVendor(vendor);
  }
  return TRUE;
}

/* A DLL that asks Varnet from its DllMain, under the loader lock, as a host's
 * plug-in might. When the loading host has a thread waiting on the named
 * event, the DLL first lets it go and gives it time to enter its own first
 * query, which needs the loader lock too. */
#include <windows.h>

#include "varnet.h"

static char vendor[VARNET_BUFFER_SIZE];

__declspec(dllexport) const char *ProbeVendor(void) { return vendor; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    HANDLE go = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"VarnetLoaderLockGo");
    if (go != NULL) {
      SetEvent(go);
      CloseHandle(go);
      Sleep(300);
    }
    GetDeviceVendor(vendor);
  }
  return TRUE;
}

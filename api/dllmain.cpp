#include <windows.h>

#include "api/shared_state.h"

// The record is released on FreeLibrary only. At process exit (a non-null
// reserved argument) other threads may be stopped mid-query and the heap may
// already be torn down: the process's end frees everything anyway.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) varnet::ReleaseDeviceRecord();
  return TRUE;
}

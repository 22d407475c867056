// The entry point of a probe build of varnet.dll, the exit test's planted
// fault: at process exit (a non-null reserved argument) while no record was
// made, it loads a bad stack pointer and pushes, before varnet.dll's own
// DllMain runs. Wine cannot turn that fault into a Windows exception (it
// has no stack to dispatch on): the process dies with no word from the
// host's handler, and only the detach markers show that it died in
// varnet.dll's detach.
#include <windows.h>

#include "api/shared_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI ExitFaultEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr &&
      varnet::sharedSmbiosInfo.load(std::memory_order_acquire) == nullptr) {
#if defined(__x86_64__)
    __asm__ volatile("mov $16, %%rsp\n\tpush %%rax" ::: "memory");
#else
    __asm__ volatile("mov $16, %%esp\n\tpush %%eax" ::: "memory");
#endif
  }
  return DllMain(instance, reason, reserved);
}

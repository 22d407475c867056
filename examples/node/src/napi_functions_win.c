/* The Node-API functions, looked up in the host's executable, else in
   libnode.dll (napi_functions.h). Also the addon's entry point: it runs no C
   runtime start-up, and needs none. */
#include <windows.h>

#include "napi_functions.h"

#define NAPI_POINTER(name) __typeof__(name) *name##_pointer;
NAPI_FUNCTIONS(NAPI_POINTER)
#undef NAPI_POINTER

/* `name` in `module`, or NULL. */
static FARPROC find(HMODULE module, const char *name) {
  return module ? GetProcAddress(module, name) : NULL;
}

static int find_all(HMODULE module) {
  int found = 1;
#define NAPI_FIND(name)              \
  found = found && (name##_pointer = \
                        (__typeof__(name##_pointer))(void (*)(void))find(module, #name)) != NULL;
  NAPI_FUNCTIONS(NAPI_FIND)
#undef NAPI_FIND
  return found;
}

int napi_functions_found(void) {
  return find_all(GetModuleHandleW(NULL)) || find_all(GetModuleHandleW(L"libnode.dll"));
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}

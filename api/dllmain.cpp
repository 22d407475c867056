#include <windows.h>

// Set-up and release live in the process-wide state's construction and
// destruction; the loader's notifications need nothing more.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

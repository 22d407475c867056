// The DLL's converter, through the ANSI code page, under its own name.
#define ConvertNarrowText ConvertAnsiText
#include "platform/win/narrow_text.cpp"

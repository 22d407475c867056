// The Linux library's UTF-8 converter, under its own name, for --encoding utf-8.
#define ConvertNarrowText ConvertUtf8Text
#include "platform/linux/narrow_text.cpp"

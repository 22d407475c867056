#include <windows.h>

#include <climits>

#include "platform/platform.h"

namespace varnet {

bool ConvertAnsiText(const char *bytes, std::size_t count, WideText &field) {
  if (count == 0) {
    field.Clear();
    return true;
  }
  if (count > INT_MAX) return true;
  const int length = static_cast<int>(count);
  const int needed = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
  if (needed <= 0) return true;
  // Firmware strings are short: convert on the stack, and the field keeps
  // them inline, so most texts cost no allocation.
  char16_t stack[256];
  const bool onStack = static_cast<std::size_t>(needed) <= sizeof stack / sizeof stack[0];
  char16_t *units = onStack ? stack : WideText::AllocateUnits(static_cast<std::size_t>(needed));
  if (units == nullptr) return false;
  const int written =
      MultiByteToWideChar(CP_ACP, 0, bytes, length, reinterpret_cast<wchar_t *>(units), needed);
  const bool stored = written <= 0 || field.Assign(units, static_cast<std::size_t>(written));
  if (!onStack) WideText::FreeUnits(units);
  return stored;
}

}  // namespace varnet

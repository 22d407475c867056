/*
 * Gives up the rest of the time slice through Sleep(0).
 */
#include <windows.h>

#include "platform/platform.h"

namespace varnet {

void YieldToOtherThreads() { Sleep(0); }

}  // namespace varnet

/*
 * Yields the processor through sched_yield(), whose result is ignored.
 */
#include <sched.h>

#include "platform/platform.h"

namespace varnet {

void YieldToOtherThreads() { sched_yield(); }

}  // namespace varnet

// Counts heap allocations in the benchmark process.
#pragma once

#include <cstddef>

namespace varnet::bench {

std::size_t AllocationCount();

}  // namespace varnet::bench

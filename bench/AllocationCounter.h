#pragma once
// AllocationCounter: counts every global operator new of the benchmark process, so a benchmark
// can show that its steady frame allocates nothing.
#include <cstdint>

class AllocationCounter {
public:
    /// Allocations since the process started.
    static uint64_t Count();
};

#pragma once
// RoutineFrameAllocator: recycles coroutine frames so that starting and ending routines in the
// steady frame allocates nothing. Frames are kept in free lists by size class; large frames go
// to the global heap. Under AddressSanitizer it passes straight to the heap so that use after free
// of a frame is still caught. Main thread only.
#include <cstddef>

namespace Engine {

class RoutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

} // namespace Engine

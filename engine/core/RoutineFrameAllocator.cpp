/*
 * Keeps freed coroutine frames in one singly linked list per size class and hands them out again,
 * last freed first. Allocate and Free each derive the class from the byte count, so Free must be
 * given the size that was allocated, or the block lands in the wrong list.
 */
#include "engine/core/RoutineFrameAllocator.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VORNLY_POOL_ROUTINE_FRAMES 0
#else
#define VORNLY_POOL_ROUTINE_FRAMES 1
#endif

namespace Engine {
namespace {

constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASS_COUNT = 32; // frames up to 2 KiB are recycled

struct FreeFrame {
    FreeFrame* next;
};

struct FramePools {
    std::array<FreeFrame*, CLASS_COUNT> heads{};

    ~FramePools() {
        for (FreeFrame*& head : heads) {
            while (head != nullptr) {
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

FramePools& Pools() {
    static FramePools pools;
    return pools;
}

// Rounds up to whole granules, counted from zero: 1 to 64 bytes give 0, 65 gives 1 and 2048 gives
// 31. 2049 gives 32, the first class left to the heap.
std::size_t ClassOf(std::size_t size) {
    return (size + GRANULE - 1) / GRANULE - 1;
}

} // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    if (!VORNLY_POOL_ROUTINE_FRAMES || size == 0 || ClassOf(size) >= CLASS_COUNT) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = ClassOf(size);
    FreeFrame*& head = Pools().heads[sizeClass];
    if (head != nullptr) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    // Takes the full class size, not the requested one, so the block can later serve any size of
    // its class.
    return ::operator new((sizeClass + 1) * GRANULE);
}

void RoutineFrameAllocator::Free(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    if (!VORNLY_POOL_ROUTINE_FRAMES || size == 0 || ClassOf(size) >= CLASS_COUNT) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Pools().heads[ClassOf(size)];
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = head;
    head = freed;
}

} // namespace Engine

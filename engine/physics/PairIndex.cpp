/*
 * Prepare clears and sizes the table, Insert fills it and Find probes it, both walking forward
 * from the key's home slot to the first empty one.
 */
#include "engine/physics/PairIndex.h"

#include <algorithm>
#include <bit>

namespace Engine {

void PairIndex::Prepare(size_t count) {
    // At most three quarters full: short probes, a small table to clear.
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, count + count / 3 + 1));
    _slots.assign(capacity, Slot{0, -1});
    _mask = capacity - 1;
    // Home keeps the top bits of the hashed key: capacity 16 gives shift 60, so homes run 0..15.
    _shift = static_cast<uint32_t>(64 - (std::bit_width(capacity) - 1));
}

void PairIndex::Insert(uint64_t key, int32_t index) {
    size_t slot = Home(key);
    // Ends because Prepare leaves empty slots.
    while (_slots[slot].key != 0) {
        slot = (slot + 1) & _mask;
    }
    _slots[slot] = {key, index};
}

int32_t PairIndex::Find(uint64_t key) const {
    if (_slots.empty()) {
        return -1;
    }
    size_t slot = Home(key);
    while (_slots[slot].key != 0) {
        if (_slots[slot].key == key) {
            return _slots[slot].index;
        }
        slot = (slot + 1) & _mask;
    }
    return -1;
}

} // namespace Engine

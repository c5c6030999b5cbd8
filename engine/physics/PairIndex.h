#pragma once
// PairIndex: finds last step's record of a collider pair by its key in O(1).
//
// An open-addressing table rebuilt once per step from the keys of the previous step's pairs.
// Keys are never 0 (they hold two instance ids, both >= 1). Storage is reused between builds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class PairIndex {
public:
    /// Indexes keys[i] → i. Keys must be distinct.
    template <typename Records>
    void Build(const Records& records) {
        Prepare(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            Insert(records[i].key, static_cast<int32_t>(i));
        }
    }

    /// Index given to the key by Build, or -1.
    int32_t Find(uint64_t key) const;

private:
    struct Slot {
        uint64_t key;
        int32_t index;
    };

    void Prepare(size_t count);
    void Insert(uint64_t key, int32_t index);
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift); }

    std::vector<Slot> _slots;
    uint32_t _shift = 60;
    size_t _mask = 0;
};

} // namespace Engine

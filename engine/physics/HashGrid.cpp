/*
 * Turns a flat list of inserted entries into runs of equal cell keys that can be walked or looked
 * up by hash. Insert packs each cell into one 64-bit key; Build then scatters the entries into
 * hash buckets, sorts each bucket by key and records every run as a range. Entries inserted after
 * Build stay out of lookups until the next Build.
 */
#include "engine/physics/HashGrid.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {

constexpr int MIN_BUCKET_BITS = 6;

} // namespace

void HashGrid::Reset(float cellSize) {
    assert(cellSize > 0.0f);
    _cellSize = cellSize;
    _inverseCellSize = 1.0f / cellSize;
    _entries.clear();
    _sorted.clear();
    // Find returns null while this is empty, so a lookup between Reset and Build never reads the
    // old bucket table.
    _cells.clear();
}

void HashGrid::Insert(const Cell& cell, int32_t item, uint8_t flag, const Vector4& payload) {
    _entries.push_back({Pack(cell), item, flag, payload});
}

uint64_t HashGrid::Pack(const Cell& cell) {
    // The offset maps -CELL_LIMIT to 0 and CELL_LIMIT - 1 to 2^21 - 1; a coordinate outside that
    // range would spill into the next axis's bits.
    const uint64_t x = static_cast<uint64_t>(cell.x + CELL_LIMIT);
    const uint64_t y = static_cast<uint64_t>(cell.y + CELL_LIMIT);
    const uint64_t z = static_cast<uint64_t>(cell.z + CELL_LIMIT);
    return (x << 42) | (y << 21) | z;
}

void HashGrid::Build() {
    // 100 entries want 200 buckets, rounded up to 256: 8 bits, shift 56. The minimum also keeps
    // the shift below 64 for an empty grid.
    const size_t wanted = std::max<size_t>(size_t{1} << MIN_BUCKET_BITS, _entries.size() * 2);
    const int bits = std::bit_width(std::bit_ceil(wanted)) - 1;
    _shift = static_cast<uint32_t>(64 - bits);
    const size_t buckets = size_t{1} << bits;
    _bucketStart.assign(buckets + 1, 0);
    for (const Entry& entry : _entries) {
        // Counting one slot up makes the running sum below leave each bucket's start in its own
        // slot.
        ++_bucketStart[Bucket(entry.key) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) {
        _bucketStart[b + 1] += _bucketStart[b];
    }
    _sorted.resize(_entries.size());
    // Scatter with a running cursor per bucket; _bucketStart[b] is restored afterwards.
    for (const Entry& entry : _entries) {
        _sorted[_bucketStart[Bucket(entry.key)]++] = entry;
    }
    // Each cursor now stands at its bucket's end, the next bucket's start. Going downward reads
    // each value before it is overwritten.
    for (size_t b = buckets; b > 0; --b) {
        _bucketStart[b] = _bucketStart[b - 1];
    }
    _bucketStart[0] = 0;

    // Within a bucket, group by cell (insertion sort, stable: items keep their order); buckets
    // hold one or two cells, so this is linear in practice.
    _cells.clear();
    _bucketCells.assign(buckets + 1, 0);
    for (size_t b = 0; b < buckets; ++b) {
        const uint32_t begin = _bucketStart[b];
        const uint32_t end = _bucketStart[b + 1];
        for (uint32_t i = begin + 1; i < end; ++i) {
            const Entry moving = _sorted[i];
            uint32_t j = i;
            while (j > begin && _sorted[j - 1].key > moving.key) {
                _sorted[j] = _sorted[j - 1];
                --j;
            }
            _sorted[j] = moving;
        }
        // An empty bucket gets the same index as the one after it, so Find's loop over it ends at
        // once.
        _bucketCells[b] = static_cast<uint32_t>(_cells.size());
        for (uint32_t i = begin; i < end;) {
            uint32_t next = i + 1;
            while (next < end && _sorted[next].key == _sorted[i].key) {
                ++next;
            }
            _cells.push_back({_sorted[i].key, i, next});
            i = next;
        }
    }
    _bucketCells[buckets] = static_cast<uint32_t>(_cells.size());
}

} // namespace Engine

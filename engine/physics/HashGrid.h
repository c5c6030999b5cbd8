#pragma once
// HashGrid: items binned by integer cell in a hashed table rebuilt from scratch each time.
//
// Insert every item's cell(s), Build, then walk the occupied cells or look cells up. Build is a
// counting sort into a table of twice as many buckets as entries followed by a sort of each (small)
// bucket by cell, so it costs O(entries); the items of a cell stay in insertion order and the cell
// order is a fixed function of the keys (results depend only on the insertion order). Storage is
// reused: once the largest item count has been seen, Reset, Insert and Build allocate nothing.
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine {

class HashGrid {
public:
    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
        bool operator==(const Cell&) const = default;
    };

    /// What the grid keeps of an item: its index, a flag and a payload (a member's bounding sphere),
    /// stored with the cell so that walking a cell reads them from one place.
    struct Entry {
        uint64_t key;
        int32_t item;
        uint8_t flag;
        Vector4 payload;
    };

    /// Empties the grid and sets its cell edge (world units, > 0).
    void Reset(float cellSize);
    void Insert(const Cell& cell, int32_t item, uint8_t flag = 0, const Vector4& payload = Vector4(0.0f));
    /// Sorts the inserted entries into buckets; call once after the inserts, before any lookup.
    void Build();

    Cell CellOf(const Vector3& point) const {
        return {ToCell(point.x, _inverseCellSize), ToCell(point.y, _inverseCellSize),
                ToCell(point.z, _inverseCellSize)};
    }
    float CellSize() const { return _cellSize; }
    size_t EntryCount() const { return _entries.size(); }

    /// An occupied cell: its key and its entries' range (see Item, EntryAt).
    struct Range {
        uint64_t key;
        uint32_t begin;
        uint32_t end;
    };

    static uint64_t Pack(const Cell& cell);
    /// Key of the cell (dx, dy, dz) away from the cell of `key`.
    static uint64_t Neighbour(uint64_t key, int dx, int dy, int dz) {
        return key + (uint64_t(int64_t(dx)) << 42) + (uint64_t(int64_t(dy)) << 21) + uint64_t(int64_t(dz));
    }

    /// The y cell coordinate of a key.
    static int32_t YOf(uint64_t key) {
        return static_cast<int32_t>((key >> 21) & ((1u << 21) - 1)) - (1 << 20);
    }

    size_t CellCount() const { return _cells.size(); }
    const Range& CellAt(size_t index) const { return _cells[index]; }
    int32_t Item(uint32_t index) const { return _sorted[index].item; }
    const Entry& EntryAt(uint32_t index) const { return _sorted[index]; }
    /// The occupied cell with this key, or null.
    const Range* Find(uint64_t key) const {
        if (_cells.empty()) {
            return nullptr;
        }
        const uint64_t bucket = Bucket(key);
        for (uint32_t c = _bucketCells[bucket], end = _bucketCells[bucket + 1]; c < end; ++c) {
            if (_cells[c].key == key) {
                return &_cells[c];
            }
        }
        return nullptr;
    }

    /// Calls fn(item) for each item inserted in exactly this cell, in insertion order.
    template <typename Fn>
    void ForEachInCell(const Cell& cell, Fn&& fn) const {
        if (const Range* range = Find(Pack(cell))) {
            for (uint32_t i = range->begin; i < range->end; ++i) {
                fn(_sorted[i].item);
            }
        }
    }

private:
    // 21 bits per axis: ±1,048,576 cells, far beyond any level at any cell size the world uses.
    static constexpr int32_t CELL_LIMIT = 1 << 20;

    static int32_t ToCell(float coordinate, float inverseCellSize) {
        const float scaled = coordinate * inverseCellSize;
        if (!(scaled > static_cast<float>(-CELL_LIMIT))) {
            return -CELL_LIMIT; // also NaN
        }
        if (scaled >= static_cast<float>(CELL_LIMIT - 1)) {
            return CELL_LIMIT - 1;
        }
        // Floor without a library call: truncate, then step down for negative fractions.
        const int32_t truncated = static_cast<int32_t>(scaled);
        return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0);
    }

    uint64_t Bucket(uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> _shift; }

    float _cellSize = 1.0f;
    float _inverseCellSize = 1.0f;
    uint32_t _shift = 58;
    std::vector<Entry> _entries;
    std::vector<Entry> _sorted;
    std::vector<uint32_t> _bucketStart;
    std::vector<uint32_t> _bucketCells; // per bucket: first cell, one past the last in _cells
    std::vector<Range> _cells;
};

} // namespace Engine

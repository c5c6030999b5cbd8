#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {
namespace {

// A box covering more coarse cells than this is tested against every proxy instead.
constexpr int64_t MAX_COARSE_CELLS = 256;

// The cell itself and the 13 neighbours that come after it in (x, y, z) order: together with
// "item after me" inside the own cell, each pair of neighbouring cells is visited from one side.
constexpr HashGrid::Cell FORWARD_NEIGHBOURS[13] = {
    {0, 0, 1},  {0, 1, -1}, {0, 1, 0}, {0, 1, 1},  {1, -1, -1}, {1, -1, 0}, {1, -1, 1},
    {1, 0, -1}, {1, 0, 0},  {1, 0, 1}, {1, 1, -1}, {1, 1, 0},   {1, 1, 1},
};

float MaxComponent(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The smaller index goes first, so a pair looks the same whichever side found it, and SortPairs
// can use (a, b) as its key.
void Emit(int32_t i, int32_t j, std::vector<BroadPhase::Pair>& out) {
    out.push_back(i < j ? BroadPhase::Pair{i, j} : BroadPhase::Pair{j, i});
}

} // namespace

// The grids take up new sizes at the next Build, yet Query reads the fine size directly, so call
// this before Build. Keeping coarse cells at least as large as fine ones means a fine box spans at
// most two coarse cells per axis.
void BroadPhase::SetCellSizes(float fineCellSize, float coarseCellSize) {
    _fineCellSize = fineCellSize;
    _coarseCellSize = std::max(coarseCellSize, fineCellSize);
}

bool BroadPhase::CoveredCells(const Aabb& box, HashGrid::Cell& low, HashGrid::Cell& high) const {
    low = _coarse.CellOf(box.min);
    high = _coarse.CellOf(box.max);
    // Axis by axis, so that the product never overflows: cells are clamped to ±2^20 per axis, and
    // three full spans would multiply to 2^63.
    int64_t count = 1;
    for (const int64_t span :
         {int64_t(high.x) - low.x + 1, int64_t(high.y) - low.y + 1, int64_t(high.z) - low.z + 1}) {
        if (span < 1 || span > MAX_COARSE_CELLS) {
            return false;
        }
        count *= span;
        if (count > MAX_COARSE_CELLS) {
            return false;
        }
    }
    return true;
}

bool BroadPhase::Binnable(const Aabb& box) {
    // Not (a <= b) also catches NaN; an inverted box (NeverBox) overlaps nothing either.
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z) &&
           box.min.x <= box.max.x && box.min.y <= box.max.y && box.min.z <= box.max.z;
}

// The empty vectors are static because the other overload stores the address of the flags.
// FindPairs looks up a flag by proxy index, so it needs the overload that is given one per box;
// Query does not read them.
void BroadPhase::Build(const std::vector<Aabb>& boxes) {
    static const std::vector<uint8_t> NO_FLAGS;
    static const std::vector<Vector4> NO_SPHERES;
    Build(boxes, NO_FLAGS, NO_SPHERES);
}

void BroadPhase::Build(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moving,
                       const std::vector<Vector4>& spheres) {
    _boxes = &boxes;
    _moving = &moving;
    const Vector4 noSphere(0.0f, 0.0f, 0.0f, -1.0f);
    _fine.Reset(_fineCellSize);
    _coarse.Reset(_coarseCellSize);
    _fineProxies.clear();
    _coarseProxies.clear();
    _hugeProxies.clear();
    _dropped = 0;
    const float fineLimit = 0.5f * _fineCellSize;
    _fineLowY = INT32_MAX;
    _fineHighY = INT32_MIN;
    for (size_t index = 0; index < boxes.size(); ++index) {
        const Aabb& box = boxes[index];
        const int32_t proxy = static_cast<int32_t>(index);
        if (!Binnable(box)) {
            ++_dropped;
            continue;
        }
        if (MaxComponent(box.HalfExtents()) <= fineLimit) {
            _fineProxies.push_back(proxy);
            const HashGrid::Cell cell = _fine.CellOf((box.min + box.max) * 0.5f);
            _fineLowY = std::min(_fineLowY, cell.y);
            _fineHighY = std::max(_fineHighY, cell.y);
            _fine.Insert(cell, proxy, index < moving.size() ? moving[index] : 0,
                         index < spheres.size() ? spheres[index] : noSphere);
            continue;
        }
        HashGrid::Cell low;
        HashGrid::Cell high;
        if (!CoveredCells(box, low, high)) {
            _hugeProxies.push_back(proxy);
            continue;
        }
        _coarseProxies.push_back(proxy);
        for (int32_t x = low.x; x <= high.x; ++x) {
            for (int32_t y = low.y; y <= high.y; ++y) {
                for (int32_t z = low.z; z <= high.z; ++z) {
                    _coarse.Insert({x, y, z}, proxy);
                }
            }
        }
    }
    _fine.Build();
    _coarse.Build();
}

// Sorts the pairs from index first onwards by a, then b, and leaves earlier entries alone. It
// writes to the shared scratch buffers although it is const, so two FindPairs calls on one object
// must not run at the same time.
void BroadPhase::SortPairs(std::vector<Pair>& pairs, size_t first, int32_t proxyCount) const {
    // Least significant digit first over the key (a << bits) | b, in as few passes of at most
    // 13-bit digits as the key needs (two for up to 8,192 proxies).
    constexpr int MAX_DIGIT_BITS = 13;
    int bits = 1;
    while (bits < 31 && (int64_t{1} << bits) < proxyCount) {
        ++bits;
    }
    // For 1,000 proxies an index takes 10 bits and the key 20, giving 2 passes of 10 bits. For
    // 10,000 it is 14 and 28, giving 3 passes of 10 bits.
    const int keyBits = 2 * bits;
    const int passes = (keyBits + MAX_DIGIT_BITS - 1) / MAX_DIGIT_BITS;
    const int digitBits = (keyBits + passes - 1) / passes;
    const uint64_t digitMask = (uint64_t{1} << digitBits) - 1;
    const size_t count = pairs.size() - first;
    _sortScratch.resize(count);
    Pair* from = pairs.data() + first;
    Pair* to = _sortScratch.data();
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = pass * digitBits;
        auto digit = [&](const Pair& pair) {
            const uint64_t key = (uint64_t(uint32_t(pair.a)) << bits) | uint32_t(pair.b);
            return static_cast<uint32_t>((key >> shift) & digitMask);
        };
        // Counts are stored one slot up, so the running sum leaves in slot d the position where
        // digit d starts. Digits 2, 0, 2 give counts 0, 1, 0, 2 and sums 0, 1, 1, 3: digit 0
        // starts at 0 and digit 2 at 1.
        _digitCounts.assign(size_t(digitMask) + 2, 0);
        for (size_t i = 0; i < count; ++i) {
            ++_digitCounts[digit(from[i]) + 1];
        }
        for (uint64_t d = 0; d <= digitMask; ++d) {
            _digitCounts[d + 1] += _digitCounts[d];
        }
        // Walking forwards keeps pairs with equal digits in their present order; the later passes
        // rely on this to preserve what the earlier ones sorted.
        for (size_t i = 0; i < count; ++i) {
            to[_digitCounts[digit(from[i])]++] = from[i];
        }
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in the scratch buffer and has to be copied
    // back.
    if (from != pairs.data() + first) {
        std::copy(from, from + count, pairs.data() + first);
    }
}

// Appends to out, with no duplicates among the new pairs, and leaves out pairs in which neither
// side is moving. Build must have run before.
void BroadPhase::FindPairs(std::vector<Pair>& out) const {
    const std::vector<Aabb>& boxes = *_boxes;
    const std::vector<uint8_t>& moving = *_moving;
    const size_t first = out.size();
    auto test = [&](int32_t i, int32_t j) {
        if ((moving[size_t(i)] != 0 || moving[size_t(j)] != 0) &&
            boxes[size_t(i)].Overlaps(boxes[size_t(j)])) {
            Emit(i, j, out);
        }
    };
    // Fine against fine, cell by cell: pairs inside the cell, then against its forward neighbours.
    // The entries carry the proxies' spheres and flags, so walking a cell reads one array.
    auto testFine = [&](const HashGrid::Entry& a, const HashGrid::Entry& b) {
        if ((a.flag | b.flag) == 0) {
            return;
        }
        // When both have spheres these replace the box test. Squared lengths avoid a root, and
        // touching counts: radii of 0.5 and 0.5 at distance 1 give 1 <= 1 and a pair.
        if (a.payload.w >= 0.0f && b.payload.w >= 0.0f) {
            const Vector3 d = Vector3(b.payload) - Vector3(a.payload);
            const float reach = a.payload.w + b.payload.w;
            if (glm::dot(d, d) <= reach * reach) {
                Emit(a.item, b.item, out);
            }
        } else if (boxes[size_t(a.item)].Overlaps(boxes[size_t(b.item)])) {
            Emit(a.item, b.item, out);
        }
    };
    for (size_t c = 0; c < _fine.CellCount(); ++c) {
        const HashGrid::Range& cell = _fine.CellAt(c);
        for (uint32_t p = cell.begin; p < cell.end; ++p) {
            const HashGrid::Entry& i = _fine.EntryAt(p);
            for (uint32_t q = p + 1; q < cell.end; ++q) {
                testFine(i, _fine.EntryAt(q));
            }
        }
        const int32_t cellY = HashGrid::YOf(cell.key);
        for (const HashGrid::Cell& offset : FORWARD_NEIGHBOURS) {
            // A crowd on a road fills one layer of cells: skip the layers nothing occupies.
            if (cellY + offset.y < _fineLowY || cellY + offset.y > _fineHighY) {
                continue;
            }
            const HashGrid::Range* other =
                _fine.Find(HashGrid::Neighbour(cell.key, offset.x, offset.y, offset.z));
            if (other == nullptr) {
                continue;
            }
            for (uint32_t p = cell.begin; p < cell.end; ++p) {
                const HashGrid::Entry& i = _fine.EntryAt(p);
                for (uint32_t q = other->begin; q < other->end; ++q) {
                    testFine(i, _fine.EntryAt(q));
                }
            }
        }
    }
    // Fine and coarse against coarse: a pair found in several shared cells is reported only in
    // the cell that holds the low corner of the two boxes' intersection.
    auto againstCoarse = [&](int32_t i, bool onlyLater) {
        const Aabb& box = boxes[size_t(i)];
        const bool movingI = moving[size_t(i)] != 0;
        const HashGrid::Cell low = _coarse.CellOf(box.min);
        const HashGrid::Cell high = _coarse.CellOf(box.max);
        for (int32_t x = low.x; x <= high.x; ++x) {
            for (int32_t y = low.y; y <= high.y; ++y) {
                for (int32_t z = low.z; z <= high.z; ++z) {
                    const HashGrid::Cell cell{x, y, z};
                    _coarse.ForEachInCell(cell, [&](int32_t j) {
                        // Coarse proxies are in the grid themselves and would meet each other from
                        // both sides, and themselves too. Fine proxies are not in it, so they pass
                        // false and accept any index.
                        if (onlyLater && j <= i) {
                            return;
                        }
                        const Aabb& other = boxes[size_t(j)];
                        if (!(movingI || moving[size_t(j)] != 0) || !box.Overlaps(other)) {
                            return;
                        }
                        // Along one axis with cells 10 wide, boxes 0..25 and 15..40 share cells 1
                        // and 2; the intersection starts at 15, so cell 1 alone reports them. That
                        // corner lies in both boxes, so its cell is among those visited.
                        if (_coarse.CellOf(glm::max(box.min, other.min)) == cell) {
                            Emit(i, j, out);
                        }
                    });
                }
            }
        }
    };
    if (!_coarseProxies.empty()) {
        for (const int32_t i : _fineProxies) {
            againstCoarse(i, false);
        }
        for (const int32_t i : _coarseProxies) {
            againstCoarse(i, true);
        }
    }
    // Huge boxes against everything else.
    for (size_t h = 0; h < _hugeProxies.size(); ++h) {
        const int32_t i = _hugeProxies[h];
        for (const int32_t j : _fineProxies) {
            test(i, j);
        }
        for (const int32_t j : _coarseProxies) {
            test(i, j);
        }
        // Starting at h + 1 tests two huge boxes against each other once.
        for (size_t k = h + 1; k < _hugeProxies.size(); ++k) {
            test(i, _hugeProxies[k]);
        }
    }
    // Sorting makes the result independent of the order in which the grids were walked.
    SortPairs(out, first, static_cast<int32_t>(boxes.size()));
}

// Appends each overlapping proxy once, in no sorted order and whether it moves or not. Before the
// first Build it finds nothing.
void BroadPhase::Query(const Aabb& query, std::vector<int32_t>& out) const {
    if (_boxes == nullptr) {
        return;
    }
    const std::vector<Aabb>& boxes = *_boxes;
    // A fine proxy overlapping the query has its centre within half a cell of it.
    const Aabb reach = query.Expanded(0.5f * _fineCellSize);
    const HashGrid::Cell low = _fine.CellOf(reach.min);
    const HashGrid::Cell high = _fine.CellOf(reach.max);
    const double cellCount =
        (double(high.x) - low.x + 1) * (double(high.y) - low.y + 1) * (double(high.z) - low.z + 1);
    // A large query can cover more cells than there are fine proxies: 20 x 5 x 20 cells are 2,000
    // lookups, against 300 box tests for 300 proxies. The count is a double because the product of
    // three wide spans could overflow an integer.
    if (cellCount > static_cast<double>(_fineProxies.size())) {
        for (const int32_t i : _fineProxies) {
            if (boxes[size_t(i)].Overlaps(query)) {
                out.push_back(i);
            }
        }
    } else {
        for (int32_t x = low.x; x <= high.x; ++x) {
            for (int32_t y = low.y; y <= high.y; ++y) {
                for (int32_t z = low.z; z <= high.z; ++z) {
                    _fine.ForEachInCell({x, y, z}, [&](int32_t i) {
                        if (boxes[size_t(i)].Overlaps(query)) {
                            out.push_back(i);
                        }
                    });
                }
            }
        }
    }
    // Scans the lists rather than the coarse grid, where a box stored in several cells would turn
    // up more than once.
    for (const std::vector<int32_t>* list : {&_coarseProxies, &_hugeProxies}) {
        for (const int32_t i : *list) {
            if (boxes[size_t(i)].Overlaps(query)) {
                out.push_back(i);
            }
        }
    }
}

} // namespace Engine

#pragma once
// BroadPhase: which collider boxes overlap, in time linear in their number for crowd-like scenes.
//
// Two levels of uniform hashed grids. Boxes no wider than half a fine cell (crowd members, small
// props) are binned by their centre in the fine grid, so any two that overlap sit in neighbouring
// cells and one pass over half of the 27 neighbours finds each pair once. Larger boxes (road
// tiles, walls, the boss, fast bodies with long speculative margins) go into a coarse grid in every
// cell they cover; a box covering too many coarse cells (a ground plane) is kept on a short list
// tested against everything. A box that is not finite (a body flung to infinity, a NaN) or is
// inverted overlaps nothing: it is left out of the grids and every list (see DroppedCount), so any
// extent, finite or not, costs at most one test per box. Pairs come out sorted by (a, b), a < b: the order
// depends only on the proxies' indices (a radix sort, linear in the pair count).
//
// Owned by the PhysicsWorld; storage is reused, so a warm broad phase allocates nothing.
#include "engine/physics/Aabb.h"
#include "engine/physics/HashGrid.h"

#include <cstdint>
#include <vector>

namespace Engine {

class BroadPhase {
public:
    struct Pair {
        int32_t a;
        int32_t b;
    };

    /// Fine cell edge (about two member radii plus their speculative margins) and coarse edge.
    void SetCellSizes(float fineCellSize, float coarseCellSize);

    /// Bins the boxes (index = proxy id) for queries. Lookups below refer to the last Build.
    void Build(const std::vector<Aabb>& boxes);
    /// Bins the boxes for FindPairs: `moving` marks proxies that have a body (two resting statics
    /// never need a contact); where both proxies of a fine pair have a bounding sphere in
    /// `spheres` (centre, radius; radius < 0: none), the spheres must overlap too: a box pair of
    /// two balls is often only corners.
    void Build(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moving,
               const std::vector<Vector4>& spheres);

    /// Appends every overlapping pair of the boxes built with moving flags and spheres of which at
    /// least one proxy moves.
    void FindPairs(std::vector<Pair>& out) const;

    /// Appends each proxy whose built box overlaps `box`, once.
    void Query(const Aabb& box, std::vector<int32_t>& out) const;

    /// Boxes of the last Build left out because they are not finite or inverted.
    int32_t DroppedCount() const { return _dropped; }
    /// True for a box the grids can bin: finite, with min <= max on every axis.
    static bool Binnable(const Aabb& box);

private:
    HashGrid::Cell CoarseCellOf(const Vector3& point) const { return _coarse.CellOf(point); }
    bool CoveredCells(const Aabb& box, HashGrid::Cell& low, HashGrid::Cell& high) const;
    /// Sorts pairs appended from `first` on by (a, b).
    void SortPairs(std::vector<Pair>& pairs, size_t first, int32_t proxyCount) const;

    float _fineCellSize = 0.8f;
    float _coarseCellSize = 8.0f;
    const std::vector<Aabb>* _boxes = nullptr;
    const std::vector<uint8_t>* _moving = nullptr;
    HashGrid _fine;
    HashGrid _coarse;
    std::vector<int32_t> _fineProxies;
    std::vector<int32_t> _coarseProxies;
    std::vector<int32_t> _hugeProxies;
    mutable std::vector<Pair> _sortScratch;
    mutable std::vector<uint32_t> _digitCounts;
    int32_t _fineLowY = 0; // range of fine cell layers in use
    int32_t _fineHighY = 0;
    int32_t _dropped = 0;
};

} // namespace Engine

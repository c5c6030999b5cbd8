#pragma once
// ColliderQueries: OverlapSphere and Raycast over the registered colliders.
//
// Keeps its own grid of the colliders' tight bounds, rebuilt on the first query after anything
// moved or changed (Invalidate); a step invalidates it once, so a step's queries share one build.
// Reads the PhysicsWorld's collider and shape arrays (slot order); results are in creation order
// of the colliders. Owned by the PhysicsWorld; main thread only.
#include "engine/physics/BroadPhase.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

class ColliderQueries {
public:
    ColliderQueries(const std::vector<Collider*>& colliders, const std::vector<WorldShape>& shapes);

    void SetCellSizes(float fineCellSize, float coarseCellSize) {
        _grid.SetCellSizes(fineCellSize, coarseCellSize);
    }
    /// Shapes moved or colliders came or went: the next query rebuilds the grid.
    void Invalidate() { _valid = false; }

    /// Slots of live colliders whose bounds overlap `box`, on a layer in `layerMask`, triggers
    /// included or not; valid until the next call.
    const std::vector<int32_t>& Candidates(const Aabb& box, uint32_t layerMask,
                                           QueryTriggerInteraction triggers);

    /// See PhysicsWorld::OverlapSphere and PhysicsWorld::Raycast.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                      uint32_t layerMask, QueryTriggerInteraction triggers);
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);

private:
    const std::vector<Collider*>* _colliders;
    const std::vector<WorldShape>* _shapes;
    BroadPhase _grid;
    std::vector<Aabb> _bounds;
    std::vector<int32_t> _candidates;
    bool _valid = false;
};

} // namespace Engine

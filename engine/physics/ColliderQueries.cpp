/*
 * Answers sphere and ray queries in two stages: a grid over the colliders' bounds yields candidate
 * slots, then Narrowphase tests the exact shapes. Candidates rebuilds the grid when it has been
 * invalidated and filters by layer and trigger setting for both queries. A slot indexes the
 * collider array, the shape array and the bounds alike, so the three must stay aligned. The
 * candidate list is one reused buffer, so a caller must finish with it before asking again.
 */
#include "engine/physics/ColliderQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Engine {
namespace {

// Rays longer than this are clipped (keeps the candidate box finite).
constexpr float MAX_QUERY_DISTANCE = 1.0e7f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Keeps the addresses of both arrays, not their contents, so they must outlive this object.
ColliderQueries::ColliderQueries(const std::vector<Collider*>& colliders,
                                 const std::vector<WorldShape>& shapes)
    : _colliders(&colliders), _shapes(&shapes) {}

const std::vector<int32_t>& ColliderQueries::Candidates(const Aabb& box, uint32_t layerMask,
                                                        QueryTriggerInteraction triggers) {
    const std::vector<Collider*>& colliders = *_colliders;
    if (!_valid) {
        _bounds.resize(colliders.size());
        for (size_t slot = 0; slot < colliders.size(); ++slot) {
            // A removed slot (until the next compaction) gets a box nothing overlaps.
            _bounds[slot] = colliders[slot] != nullptr ? (*_shapes)[slot].Bounds()
                                                       : Aabb{Vector3(FLT_MAX), Vector3(-FLT_MAX)};
        }
        _grid.Build(_bounds);
        _valid = true;
    }
    _candidates.clear();
    _grid.Query(box, _candidates);
    // Filters in place: the write index never passes the read position, so no unread slot is
    // overwritten.
    size_t write = 0;
    for (const int32_t slot : _candidates) {
        const Collider* collider = size_t(slot) < colliders.size() ? colliders[size_t(slot)] : nullptr;
        if (collider == nullptr) {
            continue;
        }
        // The shift runs before the single &, so layer 3 with mask 8 gives 1 and passes. Masking
        // the layer with 31 keeps the shift within the 32-bit mask.
        if ((layerMask >> (collider->GetGameObject().GetLayer() & 31) & 1u) == 0) {
            continue;
        }
        if (collider->IsTrigger() && triggers == QueryTriggerInteraction::Ignore) {
            continue;
        }
        _candidates[write++] = slot;
    }
    _candidates.resize(write);
    return _candidates;
}

int ColliderQueries::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The negated comparison refuses a NaN radius too.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics: OverlapSphere needs a finite centre and radius >= 0");
        return 0;
    }
    WorldShape probe;
    probe.type = ShapeType::Sphere;
    probe.center = center;
    probe.radius = radius;
    const size_t first = results.size();
    for (const int32_t slot : Candidates(probe.Bounds(), layerMask, triggers)) {
        // Overlapping bounds do not prove contact, for instance at a box corner, so the exact
        // shapes decide. A separation of 0 counts, so touching is enough.
        if (Narrowphase::Collide(probe, (*_shapes)[size_t(slot)]).separation <= 0.0f) {
            results.push_back((*_colliders)[size_t(slot)]);
        }
    }
    // Sorts just the part appended here and leaves the caller's earlier entries alone. Instance
    // ids make the order independent of slots and grid cells.
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return static_cast<int>(results.size() - first);
}

bool ColliderQueries::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // An infinite maxDistance is accepted and clipped below; NaN is refused because it would
    // poison the end point.
    if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || std::isnan(maxDistance)) {
        Log::Error("Physics: Raycast needs a finite origin and a non-zero finite direction");
        return false;
    }
    // A negative distance is a plain miss and is not logged.
    if (maxDistance < 0.0f) {
        return false;
    }
    const Vector3 unit = direction / length;
    const float reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    const Vector3 end = origin + unit * reach;
    bool found = false;
    float best = reach;
    uint32_t bestId = 0;
    for (const int32_t slot :
         Candidates({glm::min(origin, end), glm::max(origin, end)}, layerMask, triggers)) {
        float distance = 0.0f;
        Vector3 normal(0.0f);
        if (!Narrowphase::Raycast((*_shapes)[size_t(slot)], origin, unit, reach, distance, normal)) {
            continue;
        }
        Collider* collider = (*_colliders)[size_t(slot)];
        const uint32_t id = collider->InstanceId();
        // The found flag lets a first hit at exactly the full reach count, since it is not less
        // than best. Equal distances go to the lower instance id, so the winner does not depend on
        // candidate order.
        if (!found || distance < best || (distance == best && id < bestId)) {
            found = true;
            best = distance;
            bestId = id;
            // The output is written only when a hit improves on the best, so a miss leaves the
            // caller's value untouched.
            hit.point = origin + unit * distance;
            hit.normal = normal;
            hit.distance = distance;
            hit.collider = Ref<Collider>(collider);
        }
    }
    return found;
}

} // namespace Engine

/*
 * Turns a level's obstacles into flat x/z boxes for the lane choice. Track empties the old state
 * and hands each obstacle to TrackObstacle, which stores fixed declared boxes and references to
 * the colliders that KindOf classifies as hazards. Boxes then rebuilds one list per call from both
 * stores, widening each live collider by where it has recently been. All colliders share a single
 * window clock, so `now` is expected to move forward between calls.
 */
#include "HazardScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/KillerHuman.h"
#include "game/Flow/Chunk.h"
#include "game/Track/Obstacle.h"
#include "game/Track/Pit.h"
#include "game/Track/TypeSiteObstacle.h"
#include "game/Track/Wall.h"

#include <algorithm>
#include <cmath>

namespace {

Engine::Aabb Union(const Engine::Aabb& a, const Engine::Aabb& b) {
    return {
        Engine::Vector3(std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)),
        Engine::Vector3(std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z))};
}

// Half the road's width, and the half-width of its middle third.
constexpr float ROAD_HALF_WIDTH = 3.5f;
// About 1.17, so the center range overlaps both the left and the right half, which meet at x = 0.
constexpr float CENTER_HALF_WIDTH = ROAD_HALF_WIDTH / 3.0f;

// The x range a declared side covers; false for NULL (the whole width).
bool SiteRange(Tavrel::TypeSiteObstacle site, float& minX, float& maxX) {
    // The outputs are left untouched when the result is false, so the caller must not use them
    // then.
    switch (site) {
    case Tavrel::TypeSiteObstacle::LEFT:
        minX = -ROAD_HALF_WIDTH;
        maxX = 0.0f;
        return true;
    case Tavrel::TypeSiteObstacle::CENTER:
        minX = -CENTER_HALF_WIDTH;
        maxX = CENTER_HALF_WIDTH;
        return true;
    case Tavrel::TypeSiteObstacle::RIGHT:
        minX = 0.0f;
        maxX = ROAD_HALF_WIDTH;
        return true;
    default:
        return false;
    }
}

// Height is not tested because it never reaches a LaneHazard. One infinite bound taken into a
// union would stay there until the windows had moved past it.
bool Finite(const Engine::Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.z);
}

} // namespace

std::optional<LaneHazard::Kind> HazardScan::KindOf(const Engine::Collider& collider,
                                                   const Tavrel::Obstacle& obstacle) {
    const Engine::GameObject& object = collider.GetGameObject();
    // Triggers are settled entirely in this branch: one under a Wall is no wall. KillerHuman is
    // tested first, so a killer inside a pit counts as Kill.
    if (collider.IsTrigger()) {
        if (object.GetComponentInParent<Tavrel::KillerHuman>(true) != nullptr) {
            return LaneHazard::Kind::Kill;
        }
        if (dynamic_cast<const Tavrel::Pit*>(&obstacle) != nullptr) {
            return LaneHazard::Kind::Pit;
        }
        return std::nullopt;
    }
    // When no layer has this name the result is empty, and only the Wall test decides.
    const std::optional<int> obstacleLayer = Engine::Layers::NameToLayer("OBSTACLE");
    if (dynamic_cast<const Tavrel::Wall*>(&obstacle) != nullptr ||
        (obstacleLayer && object.GetLayer() == *obstacleLayer)) {
        return LaneHazard::Kind::Wall;
    }
    return std::nullopt;
}

void HazardScan::Clear() {
    _tracked.clear();
    _declared.clear();
    _boxes.clear();
    _windowStart = 0.0;
}

void HazardScan::Track(const std::vector<Engine::Ref<Tavrel::Chunk>>& chunks) {
    Clear();
    for (const Engine::Ref<Tavrel::Chunk>& chunk : chunks) {
        if (!chunk) {
            continue;
        }
        for (const Engine::Ref<Tavrel::Obstacle>& obstacle : chunk->Obsts()) {
            if (obstacle) {
                TrackObstacle(*obstacle);
            }
        }
    }
}

void HazardScan::TrackObstacle(const Tavrel::Obstacle& obstacle) {
    // The tile runs along +z from its origin.
    const float start = obstacle.GetTransform().GetPosition().z;
    const float half = 0.5f * obstacle.Lenght();
    // Index 0 is the near half, index 1 the far one. A tile at z = 20 with length 10 and sides
    // LEFT, RIGHT gives x -3.5 to 0 over z 20 to 25, then x 0 to 3.5 over z 25 to 30.
    const Tavrel::TypeSiteObstacle sites[] = {obstacle.InType(), obstacle.OutType()};
    for (int i = 0; i < 2; ++i) {
        LaneHazard declared;
        declared.kind = LaneHazard::Kind::Declared;
        declared.minZ = start + half * static_cast<float>(i);
        declared.maxZ = declared.minZ + half;
        if (SiteRange(sites[i], declared.minX, declared.maxX)) {
            _declared.push_back(declared);
        }
    }
    // Inactive parts too: a hazard may switch a part on when it acts.
    for (Engine::Collider* collider : obstacle.GetComponentsInChildren<Engine::Collider>(true)) {
        if (const std::optional<LaneHazard::Kind> kind = KindOf(*collider, obstacle)) {
            Tracked tracked;
            // Held as a Ref so that Boxes can notice a collider that has since gone, which Get
            // reports as null.
            tracked.collider = Engine::Ref<Engine::Collider>(collider);
            tracked.kind = *kind;
            _tracked.push_back(tracked);
        }
    }
}

const std::vector<LaneHazard>& HazardScan::Boxes(double now) {
    // The window restarts at `now`, not at a multiple of 0.75: if a late frame opens it at 0.80,
    // the next one opens at 1.55 or later.
    const bool newWindow = now - _windowStart >= SWEEP_SECONDS;
    if (newWindow) {
        _windowStart = now;
    }
    _boxes.assign(_declared.begin(), _declared.end());
    for (Tracked& tracked : _tracked) {
        const Engine::Collider* collider = tracked.collider.Get();
        if (collider == nullptr || !collider->IsEnabled() ||
            !collider->GetGameObject().IsActiveInHierarchy()) {
            tracked.seen = false; // it starts afresh when it comes back
            continue;
        }
        const Engine::Aabb box = collider->GetBounds();
        // Skipped for this call only; the recorded motion is kept.
        if (!Finite(box)) {
            continue;
        }
        // Both unions start as the present box, so a newly seen part adds no extent from
        // elsewhere.
        if (!tracked.seen) {
            tracked.recent = box;
            tracked.older = box;
            tracked.seen = true;
        } else if (newWindow) {
            // The finished window becomes the older one and a new union starts from the present
            // box, which is how old positions drop out.
            tracked.older = tracked.recent;
            tracked.recent = box;
        } else {
            tracked.recent = Union(tracked.recent, box);
        }
        // A slider that covered x -2 to 0 in the older window and -1 to 1 in the current one is
        // reported as -2 to 1.
        const Engine::Aabb swept = Union(tracked.older, tracked.recent);
        _boxes.push_back({swept.min.x, swept.max.x, swept.min.z, swept.max.z, tracked.kind});
    }
    return _boxes;
}

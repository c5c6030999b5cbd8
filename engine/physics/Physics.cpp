/*
 * Passes each call on to the PhysicsWorld that is current at that moment and keeps no state of its
 * own. The layer calls go one level further, to that world's layer table, so names and exceptions
 * last only as long as the world does.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, results, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

Vector3 Physics::GetGravity() {
    return PhysicsWorld::Current().GetGravity();
}

// Takes effect at the next step; a non-finite vector is refused and the old gravity stays.
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

int Physics::NameToLayer(std::string_view name) {
    return PhysicsWorld::Current().Layers().NameToLayer(name);
}

// The reference can point into the world's own table, so copy the string to keep it beyond the
// world or a renaming.
const std::string& Physics::LayerToName(int layer) {
    return PhysicsWorld::Current().Layers().LayerToName(layer);
}

uint32_t Physics::GetMask(std::initializer_list<std::string_view> names) {
    return PhysicsWorld::Current().Layers().GetMask(names);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().Layers().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().Layers().IgnoreLayerCollision(layerA, layerB, ignore);
}

} // namespace Engine

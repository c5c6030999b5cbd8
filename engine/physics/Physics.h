#pragma once
// Physics: the current PhysicsWorld's queries, gravity and layers, for gameplay code that does not
// hold the world (as World::Current for objects). Each call needs a current PhysicsWorld.
#include "engine/core/MathTypes.h"
#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = PhysicsLayers::ALL_LAYERS;

    /// See PhysicsWorld::OverlapSphere.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             uint32_t layerMask = ALL_LAYERS,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// See PhysicsWorld::Raycast.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::POSITIVE_INFINITY, uint32_t layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);

    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

} // namespace Engine

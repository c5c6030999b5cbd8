/*
 * Starts one growth routine for each player sphere that enters, and lets each routine run on its
 * own physics steps.
 */
#include "game/Crowd/CrowCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "engine/physics/SphereCollider.h"
#include "game/Crowd/CrowdLayers.h"

namespace Tavrel {

void CrowCollider::OnTriggerEnter(Engine::Collider& other) {
    // The layer test comes first, so ids of colliders on other layers are not stored; a failed
    // insert means this one was handled before.
    if (other.GetGameObject().GetLayer() != CrowdLayers::Player() ||
        !_touched.insert(other.InstanceId()).second) {
        return;
    }
    if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(&other)) {
        StartRoutine(Grow(Engine::Ref<Engine::SphereCollider>(sphere)));
    }
}

Engine::Routine CrowCollider::Grow(Engine::Ref<Engine::SphereCollider> sphere) {
    while (Engine::SphereCollider* collider = sphere.Get()) {
        // Tested before growing, so the last step may overshoot: with a limit of 1, radius 0.9 and
        // 0.25 per step, it ends at 1.15.
        if (collider->GetRadius() >= _finishSize) {
            break;
        }
        const float radius = collider->GetRadius() + _speed * Engine::Time::FixedDeltaTime();
        collider->SetRadius(radius);
        // Raising the centre with the radius keeps the sphere's lowest point 0.5 above the local
        // origin.
        collider->SetCenter(Engine::Vector3(0.0f, radius + 0.5f, 0.0f));
        co_await Engine::WaitForFixedUpdate();
    }
}

void CrowCollider::Reflect(Engine::TypeBuilder<CrowCollider>& type) {
    type.Field("_speed", &CrowCollider::_speed).Field("_finishSize", &CrowCollider::_finishSize);
}

} // namespace Tavrel

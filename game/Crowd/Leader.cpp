/*
 * Holds one member at the front of its crowd and freezes its body when it meets a boss. Awake
 * caches the crowd and member that the later callbacks read. FixedUpdate then refills one probe
 * buffer per step, picks the collider furthest along z and jumps level with it. The collision
 * handler works apart from this, with its own set of ids.
 */
#include "game/Crowd/Leader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Finale/Boss.h"

namespace Tavrel {
namespace {

// Enough for a dense blob around the leader; the probe grows it once if ever needed.
constexpr size_t PROBE_CAPACITY = 64;

} // namespace

void Leader::Awake() {
    _crowd = Engine::Ref<Crowd>(GetComponentInParent<Crowd>(true));
    _human = Engine::Ref<Human>(GetComponent<Human>());
    _humansOverlap.reserve(PROBE_CAPACITY);
}

void Leader::FixedUpdate() {
    Human* human = _human.Get();
    // A leader without a Human component is never held back by a fight and keeps following.
    if ((human != nullptr && human->stateFight) || !Engine::PhysicsWorld::HasCurrent()) {
        return;
    }
    const int player = CrowdLayers::Player();
    // A negative layer number must not reach the shift below, where it would be undefined
    // behaviour.
    if (player < 0) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = transform.GetPosition();
    _humansOverlap.clear();
    Engine::Physics::OverlapSphere(position, _radiusOverlap, _humansOverlap, 1u << player);
    const Engine::Collider* foremost = nullptr;
    float foremostZ = 0.0f;
    for (const Engine::Collider* collider : _humansOverlap) {
        const float z = collider->GetTransform().GetPosition().z;
        if (foremost == nullptr || z > foremostZ) {
            foremost = collider;
            foremostZ = z;
        }
    }
    // The leader only ever moves forward: at z 10 it jumps to a collider at 10.4 but stays put for
    // one at 10 or 9.5.
    if (foremost == nullptr || &foremost->GetGameObject() == &GetGameObject() ||
        position.z >= foremostZ + _offsetZ) {
        return;
    }
    const Crowd* crowd = _crowd.Get();
    const float x = crowd != nullptr ? crowd->GetTransform().GetPosition().x : position.x;
    transform.SetPosition(Engine::Vector3(x, position.y, foremostZ + _offsetZ));
}

void Leader::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject& other = collision.GetGameObject();
    // The id is recorded before the boss test, so the walk up the hierarchy happens once per
    // object, whatever its result.
    if (!_hashTouched.insert(other.InstanceId()).second) {
        return;
    }
    if (other.GetComponentInParent<Boss>(true) == nullptr) {
        return;
    }
    const Human* human = _human.Get();
    // A kinematic body is no longer pushed by contacts or forces.
    if (Engine::Rigidbody* rb = human != nullptr ? human->Rb() : GetComponent<Engine::Rigidbody>()) {
        rb->SetIsKinematic(true);
    }
}

} // namespace Tavrel

/*
 * Makes a player member attack on its first entry; _catch remembers the colliders already handled,
 * so coming in again does nothing.
 */
#include "game/Finale/TriggerAnimationFight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

void TriggerAnimationFight::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    const Engine::Ref<Engine::Collider> key(&other);
    if (_catch.contains(key)) {
        return;
    }
    // Looks on the collider's own object only; a collider without a Human there is not remembered.
    Human* human = other.GetGameObject().GetComponent<Human>();
    if (human == nullptr) {
        return;
    }
    _catch.emplace(key, Engine::Ref<Human>(human));
    human->Attack();
}

} // namespace Tavrel

/*
 * Turns a member's entry into a trigger into a recorded loss, then a freed body, a fall and an
 * optional vibration, and separately checks that the pit's object has a trigger at all.
 */
#include "game/Track/Pit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Crowd/Human.h"
#include "game/Track/HazardLosses.h"

#include <algorithm>
#include <vector>

namespace Tavrel {
namespace {

// One trigger among several colliders is enough; an object without colliders gives false.
bool HasTrigger(const Engine::GameObject& object) {
    std::vector<Engine::Collider*> colliders;
    object.GetComponents<Engine::Collider>(colliders);
    return std::any_of(colliders.begin(), colliders.end(),
                       [](const Engine::Collider* collider) { return collider->IsTrigger(); });
}

} // namespace

void Pit::OnTriggerEnter(Engine::Collider& other) {
    Human* human = other.GetComponentInParent<Human>();
    if (human == nullptr || human->MarkForDestroy()) {
        return;
    }
    // Recorded before PitFall, which takes the member out of its crowd at once.
    HazardLosses::Record(*human, Tag(), GetGameObject());
    if (Engine::Rigidbody* rb = human->Rb()) {
        rb->SetConstraints(Engine::RigidbodyConstraints::None);
    }
    human->PitFall();
    if (const VibrationConfig* vibro = _vibro.Get()) {
        vibro->Vibrate();
    }
}

void Pit::CheckData(Engine::DataCheck& check) const {
    if (!HasTrigger(GetGameObject())) {
        check.Warning("trigger", "a trigger collider on the pit's object (the hole it swallows members in)",
                      "none");
    }
}

} // namespace Tavrel

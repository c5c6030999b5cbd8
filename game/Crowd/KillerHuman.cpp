/*
 * Kills the member that an entering collider belongs to, searching upwards from the collider's
 * object.
 */
#include "game/Crowd/KillerHuman.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

void KillerHuman::OnTriggerEnter(Engine::Collider& other) {
    if (Human* human = other.GetComponentInParent<Human>()) {
        human->KillFight();
    }
}

} // namespace Tavrel

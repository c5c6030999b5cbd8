#include "game/Crowd/KillerHuman.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Human.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/Obstacle.h"

namespace Tavrel {

void KillerHuman::OnTriggerEnter(Engine::Collider& other) {
    Human* human = other.GetComponentInParent<Human>();
    if (human == nullptr || human->MarkForDestroy()) {
        return;
    }
    // A kill volume on a hazard counts its victims under the hazard's family.
    if (const Obstacle* obstacle = GetComponentInParent<Obstacle>(true)) {
        HazardLosses::Record(*human, obstacle->Tag(), obstacle->GetGameObject());
    }
    human->KillFight();
}

} // namespace Tavrel

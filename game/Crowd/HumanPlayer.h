#pragma once
// HumanPlayer: a member of the player's crowd; its contact handler does the killing of a fight.
//
// On collision enter, unless this member is marked to die:
//  - with an "ENEMY" member not marked to die: starts the fight if this member is not fighting
//    yet ("FIRST_CONTACT_WITH_ENEMY" at the enemy crowd's anchor, or midway between the crowds
//    when the enemy member moves), then kills the enemy member, and itself too when the enemy
//    member has OppositKill (first recorded with HazardLosses when the enemy names a loss kind
//    for it, a tower's "tower"). The banner carrier kills nobody while its crowd has other members.
//  - with the "ONLY_PLAYER_CROWD" volume in front of an enemy crowd, while not fighting: switches
//    the volume off and starts the fight (on the anchor of a tower crowd, else midway); while
//    fighting (the fight began at a member's touch) it only switches the volume off, which would
//    otherwise stand as a wall between the player's members and the enemy's.
// Main thread, inside the physics step.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

class HumanPlayer final : public Human {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<HumanPlayer>& type);
};

} // namespace Tavrel

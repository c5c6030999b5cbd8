#pragma once
// HumanEnemy: a member of an enemy crowd. On collision enter with a "PLAYER" object while not
// fighting, it puts its own crowd into the fight; the killing is done by the player side.
// Tower and archer members derive from it. Main thread, inside the physics step.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

class HumanEnemy : public Human {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<HumanEnemy>& type);
};

} // namespace Tavrel

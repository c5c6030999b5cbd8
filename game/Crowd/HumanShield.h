#pragma once
// HumanShield: a member of a neutral crowd that joined the player (AttachedCrowd). It always
// trades itself one for one with an enemy member it touches (no leader exception), starts the
// fight of the player's crowd too, and is immune to arrows. Main thread, inside the physics step.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

class HumanShield final : public Human {
public:
    /// Shield members are immune to arrows.
    bool TakesArrows() const override { return false; }
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<HumanShield>& type);

private:
    /// Announces the fight at `point` and puts the host crowd and its own crowd into it.
    void StartFight(const Engine::Vector3& point);
};

} // namespace Tavrel

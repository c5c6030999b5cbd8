#pragma once
// BothDestroy: a blocker on the track that trades itself for one player member. On a collision
// with an object on layer "PLAYER" that has a Human among its ancestors, that member dies a fight
// death (KillFight) and the blocker's object is destroyed at the end of the frame. Two members
// touching it in the same physics step may both die before the destruction takes effect.
// Main thread only, inside the physics step.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class BothDestroy final : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<BothDestroy>& /*type*/) {}
};

} // namespace Tavrel

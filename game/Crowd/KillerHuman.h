#pragma once
// KillerHuman: a trigger volume that kills (KillFight) any member whose object, or an ancestor,
// enters it, whatever its layer; a member already marked to die is left alone. On a hazard (an
// Obstacle among its ancestors) the victim is counted in the track's HazardLosses under the
// obstacle's tag. Main thread, inside the physics step.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class KillerHuman final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<KillerHuman>& /*type*/) {}
};

} // namespace Tavrel

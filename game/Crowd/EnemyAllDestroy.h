#pragma once
// EnemyAllDestroy: the end of an enemy crowd. One physics step after the last member was removed
// it emits "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY" (the player steers again 0.17 s later, the level
// counts the fight), then destroys the crowd object at the end of that frame. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/BaseAllDestroy.h"

namespace Tavrel {

class EnemyAllDestroy final : public BaseAllDestroy {
public:
    static void Reflect(Engine::TypeBuilder<EnemyAllDestroy>& /*type*/) {}

protected:
    Engine::Routine DelayAllDestroy() override;
};

} // namespace Tavrel

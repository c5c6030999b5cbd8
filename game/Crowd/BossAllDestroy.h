#pragma once
// BossAllDestroy: the end of the boss's crowd. One physics step after the last member was removed
// it emits "ALL_HUMAN_IN_CROWD_BOSS_DESTROY", three seconds of game time later "WIN", then
// destroys the crowd object at the end of that frame. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/BaseAllDestroy.h"

namespace Tavrel {

class BossAllDestroy final : public BaseAllDestroy {
public:
    /// Seconds of game time between the boss's defeat and the win.
    static constexpr float DELAY_WIN = 3.0f;

    static void Reflect(Engine::TypeBuilder<BossAllDestroy>& /*type*/) {}

protected:
    Engine::Routine DelayAllDestroy() override;
};

} // namespace Tavrel

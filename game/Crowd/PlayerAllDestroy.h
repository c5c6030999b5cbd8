#pragma once
// PlayerAllDestroy: the end of the player's crowd. One physics step after the last member was
// removed it emits "ALL_HUMAN_IN_CROWD_PALYER_DESTROY" (once: `_didEvent` guards it besides the
// crowd's own latch), then at the end of that frame calls the optional callback and destroys the
// crowd object. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/BaseAllDestroy.h"

namespace Tavrel {

class PlayerAllDestroy final : public BaseAllDestroy {
public:
    /// True once the event was emitted.
    bool DidEvent() const { return _didEvent; }

    static void Reflect(Engine::TypeBuilder<PlayerAllDestroy>& /*type*/) {}

protected:
    Engine::Routine DelayAllDestroy() override;

private:
    bool _didEvent = false;
};

} // namespace Tavrel

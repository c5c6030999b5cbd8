#pragma once
// ShieldAllDestroy: the end of a neutral shield crowd: its object is destroyed at once (at the
// end of the frame, by the engine's queue), without any event. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/BaseAllDestroy.h"

namespace Tavrel {

class ShieldAllDestroy final : public BaseAllDestroy {
public:
    static void Reflect(Engine::TypeBuilder<ShieldAllDestroy>& /*type*/) {}

protected:
    Engine::Routine DelayAllDestroy() override;
};

} // namespace Tavrel

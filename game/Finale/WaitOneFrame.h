#pragma once
// WaitOneFrame: a step that waits one frame, then ends. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class WaitOneFrame final : public ISequence {
public:
    Engine::Routine Do(SequenceSite site) override;

    static void Reflect(Engine::TypeBuilder<WaitOneFrame>& type);
};

} // namespace Tavrel

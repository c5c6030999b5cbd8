#pragma once
// WaitForSecondFloat: a step that waits `_time` seconds of game time (0 or more), then ends. Main thread
// only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <cstdint>

namespace Tavrel {

class WaitForSecondFloat final : public ISequence {
public:
    float _time = 0.0f; ///< seconds of game time (0 or more)

    Engine::Routine Do(SequenceSite site) override;

    static void Reflect(Engine::TypeBuilder<WaitForSecondFloat>& type);
};

} // namespace Tavrel

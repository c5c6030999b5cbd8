#pragma once
// WaitForSecond: a step that waits `_time` whole seconds of game time (0 or more), then ends. Main thread
// only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <cstdint>

namespace Tavrel {

class WaitForSecond final : public ISequence {
public:
    int32_t _time = 0; ///< whole seconds of game time (0 or more)

    Engine::Routine Do(SequenceSite site) override;

    static void Reflect(Engine::TypeBuilder<WaitForSecond>& type);
};

} // namespace Tavrel

#pragma once
// FadeAlphaCanvasGroup: a step that fades a canvas group's alpha from `_start` to `_end` over
// `_time` seconds of game time, written at the end of each frame (timing in FadeClock), then waits
// one frame. `_start` is written when the step begins; a `_time` of 0 writes `_end` at once.
// A group that is not set, or is destroyed during the fade, ends the step with a warning.
// Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class FadeAlphaCanvasGroup final : public ISequence {
public:
    Engine::Ref<Engine::CanvasGroup> _canvasGroups;
    float _start = 0.0f;
    float _end = 1.0f;
    float _time = 0.0f; ///< seconds, 0 or more

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<FadeAlphaCanvasGroup>& type);
};

} // namespace Tavrel

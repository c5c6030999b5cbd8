#pragma once
// ScaleRectTransform: a step that scales an interface rectangle about its pivot from `_start` to
// `_end` (the same factor on both axes) over `_time` seconds of game time, written at the end of
// each frame (timing in FadeClock), then waits one frame. The way there eases out and, with an
// `_overshoot` above 0, swings past `_end` and settles back on it (a pop: 1.7 is a lively one; 0
// eases out without passing `_end`). `_start` is written when the step begins; a `_time` of 0
// writes `_end` at once. A rectangle that is not set, or is destroyed during the step, ends it
// with a warning. Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class ScaleRectTransform final : public ISequence {
public:
    Engine::Ref<Engine::RectTransform> _rect;
    float _start = 0.0f;
    float _end = 1.0f;
    float _time = 0.0f;      ///< seconds, 0 or more
    float _overshoot = 0.0f; ///< 0 or more; how far the way swings past `_end`

    /// The eased share of the way at `fraction` (0..1) of the time: 0 at 0, 1 at 1.
    static float Ease(float fraction, float overshoot);

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<ScaleRectTransform>& type);
};

} // namespace Tavrel

/*
 * Scales an interface rectangle equally in x and y between two values, with a curve that can shoot
 * past the end before settling. FadeClock supplies the fraction, Ease bends it, and Do writes the
 * scale after each frame's wait. The clock is local to the routine, so the step itself stores no
 * progress.
 */
#include "game/Finale/ScaleRectTransform.h"

#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "game/Finale/FadeClock.h"

#include <algorithm>

namespace Tavrel {

namespace {
constexpr std::string_view STEP = "ScaleRectTransform";
}

float ScaleRectTransform::Ease(float fraction, float overshoot) {
    // Ease-out "back": 1 + (c + 1)(x − 1)³ + c(x − 1)²; c = 0 is a plain cubic ease-out.
    const float x = std::clamp(fraction, 0.0f, 1.0f) - 1.0f;
    // For any overshoot c the curve starts at 1 − (c + 1) + c = 0 and ends at 1. Halfway, x is
    // −0.5: c = 0 gives 0.875, and c = 1 gives 1 − 0.25 + 0.25 = 1.
    return 1.0f + (overshoot + 1.0f) * x * x * x + overshoot * x * x;
}

Engine::Routine ScaleRectTransform::Do(SequenceSite site) {
    if (!_rect) {
        site.Warn(STEP, "_rect", "is not set; step skipped");
        co_return;
    }
    FadeClock clock(0.0f, 1.0f, _time);
    const auto write = [this](float fraction) {
        const float scale = _start + (_end - _start) * Ease(fraction, _overshoot);
        _rect->SetScale(Engine::Vector2(scale, scale));
    };
    // Applies the start scale before the first wait, so the old scale does not linger for another
    // frame.
    write(clock.Value());
    while (clock.Running()) {
        co_await Engine::WaitForEndOfFrame();
        // The rectangle can disappear while the routine is suspended, and write dereferences it,
        // so it is tested after each wait.
        if (!_rect) {
            site.Warn(STEP, "_rect", "was destroyed during the step; step ended");
            co_return;
        }
        write(clock.Advance(Engine::Time::DeltaTime()));
    }
    _rect->SetScale(Engine::Vector2(_end, _end));
    co_await Engine::NextFrame();
}

void ScaleRectTransform::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (!_rect) {
        check.Warning(entry + "/_rect", "an interface rectangle to scale", "none");
    }
}

void ScaleRectTransform::Reflect(Engine::TypeBuilder<ScaleRectTransform>& type) {
    type.Field("_rect", &ScaleRectTransform::_rect)
        .Field("_start", &ScaleRectTransform::_start)
        .Field("_end", &ScaleRectTransform::_end)
        .Field("_time", &ScaleRectTransform::_time)
        .Min(0.0f)
        .Field("_overshoot", &ScaleRectTransform::_overshoot)
        .Range(0.0f, 4.0f);
}

} // namespace Tavrel

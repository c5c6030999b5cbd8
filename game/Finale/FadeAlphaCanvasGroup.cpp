/*
 * Runs the fade as a coroutine: it writes the starting alpha, then lets a local FadeClock supply
 * one value per frame until the time is used up. The clock belongs to the running coroutine, so
 * each run of Do starts again from zero.
 */
#include "game/Finale/FadeAlphaCanvasGroup.h"

#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "game/Finale/FadeClock.h"

namespace Tavrel {

namespace {
constexpr std::string_view STEP = "FadeAlphaCanvasGroup";
}

Engine::Routine FadeAlphaCanvasGroup::Do(SequenceSite site) {
    if (!_canvasGroups) {
        site.Warn(STEP, "_canvasGroups", "is not set; step skipped");
        co_return;
    }
    FadeClock clock(_start, _end, _time);
    _canvasGroups->SetAlpha(clock.Value());
    while (clock.Running()) {
        co_await Engine::WaitForEndOfFrame();
        if (!_canvasGroups) {
            site.Warn(STEP, "_canvasGroups", "was destroyed during the fade; step ended");
            co_return;
        }
        _canvasGroups->SetAlpha(clock.Advance(Engine::Time::DeltaTime()));
    }
    // The clock's last value is _start + (_end − _start), which can round slightly off _end, so
    // the exact value is written. No wait lies between the last check of the reference and this
    // write.
    _canvasGroups->SetAlpha(_end);
    co_await Engine::NextFrame();
}

void FadeAlphaCanvasGroup::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (!_canvasGroups) {
        check.Warning(entry + "/_canvasGroups", "a canvas group to fade", "none");
    }
}

void FadeAlphaCanvasGroup::Reflect(Engine::TypeBuilder<FadeAlphaCanvasGroup>& type) {
    type.Field("_canvasGroups", &FadeAlphaCanvasGroup::_canvasGroups)
        .Field("_start", &FadeAlphaCanvasGroup::_start)
        .Field("_end", &FadeAlphaCanvasGroup::_end)
        .Field("_time", &FadeAlphaCanvasGroup::_time)
        .Min(0.0f);
}

} // namespace Tavrel

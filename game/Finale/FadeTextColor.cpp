/*
 * Fades a 3D text by assigning its colour with a new alpha each frame, timed by a FadeClock, from
 * a copy of the colour taken at the start.
 */
#include "game/Finale/FadeTextColor.h"

#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "game/Finale/FadeClock.h"

namespace Tavrel {

namespace {
constexpr std::string_view STEP = "FadeTextColor";
}

Engine::Routine FadeTextColor::Do(SequenceSite site) {
    if (!_text) {
        site.Warn(STEP, "_text", "is not set; step skipped");
        co_return;
    }
    Engine::Color color = _text->color;
    FadeClock clock(_start, _end, _time);
    while (clock.Running()) {
        co_await Engine::WaitForEndOfFrame();
        // The text may be destroyed while the routine waits, so it is tested after each resume,
        // before the write.
        if (!_text) {
            site.Warn(STEP, "_text", "was destroyed during the fade; step ended");
            co_return;
        }
        color.w = clock.Advance(Engine::Time::DeltaTime());
        _text->color = color;
    }
    // With _time 0 the loop never runs and this is the only write; after a timed fade it replaces
    // the blended result with the exact _end.
    color.w = _end;
    _text->color = color;
    co_await Engine::NextFrame();
}

void FadeTextColor::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (!_text) {
        check.Warning(entry + "/_text", "a 3D text to fade", "none");
    }
}

void FadeTextColor::Reflect(Engine::TypeBuilder<FadeTextColor>& type) {
    type.Field("_text", &FadeTextColor::_text)
        .Field("_start", &FadeTextColor::_start)
        .Field("_end", &FadeTextColor::_end)
        .Field("_time", &FadeTextColor::_time)
        .Min(0.0f);
}

} // namespace Tavrel

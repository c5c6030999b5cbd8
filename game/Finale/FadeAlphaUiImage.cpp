/*
 * Fades an image by setting its whole colour again with a new alpha each frame. CheckData warns of
 * the same unset reference that makes Do skip the step.
 */
#include "game/Finale/FadeAlphaUiImage.h"

#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "game/Finale/FadeClock.h"

namespace Tavrel {

namespace {
constexpr std::string_view STEP = "FadeAlphaUiImage";
}

Engine::Routine FadeAlphaUiImage::Do(SequenceSite site) {
    if (!_image) {
        site.Warn(STEP, "_image", "is not set; step skipped");
        co_return;
    }
    // Read once, so red, green or blue given to the image by other code during the fade is
    // overwritten from this copy.
    Engine::Color color = _image->GetColor();
    FadeClock clock(_start, _end, _time);
    color.w = clock.Value();
    _image->SetColor(color);
    // With _time 0.5 and frames of 0.2 s, a fade from 0 to 1 writes about 0.4, 0.8, then 1 at
    // timer 0.6, which ends the loop.
    while (clock.Running()) {
        co_await Engine::WaitForEndOfFrame();
        if (!_image) {
            site.Warn(STEP, "_image", "was destroyed during the fade; step ended");
            co_return;
        }
        color.w = clock.Advance(Engine::Time::DeltaTime());
        _image->SetColor(color);
    }
    color.w = _end;
    _image->SetColor(color);
    co_await Engine::NextFrame();
}

void FadeAlphaUiImage::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (!_image) {
        check.Warning(entry + "/_image", "an image to fade", "none");
    }
}

void FadeAlphaUiImage::Reflect(Engine::TypeBuilder<FadeAlphaUiImage>& type) {
    type.Field("_image", &FadeAlphaUiImage::_image)
        .Field("_start", &FadeAlphaUiImage::_start)
        .Field("_end", &FadeAlphaUiImage::_end)
        .Field("_time", &FadeAlphaUiImage::_time)
        .Min(0.0f);
}

} // namespace Tavrel

#pragma once
// FadeAlphaUiImage: a step that fades the alpha of an interface image's colour from `_start` to
// `_end` over `_time` seconds of game time, as FadeAlphaCanvasGroup does; red, green and blue stay
// those of the image when the step begins. An image that is not set, or is destroyed during the
// fade, ends the step with a warning. Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class FadeAlphaUiImage final : public ISequence {
public:
    Engine::Ref<Engine::UiImage> _image;
    float _start = 0.0f;
    float _end = 1.0f;
    float _time = 0.0f; ///< seconds, 0 or more

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<FadeAlphaUiImage>& type);
};

} // namespace Tavrel

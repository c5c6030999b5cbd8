#pragma once
// FadeTextColor: a step that fades the alpha of a 3D text's colour from `_start` to `_end` over
// `_time` seconds of game time, as FadeAlphaCanvasGroup does, except that nothing is written when
// the step begins: the first value reaches the text at the end of the fade's first frame. Red,
// green and blue stay those of the text when the step begins. A `_time` of 0 writes `_end` at once. A text
// that is not set, or is destroyed during the fade, ends the step with a warning. Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/TextMesh.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class FadeTextColor final : public ISequence {
public:
    Engine::Ref<Engine::TextMesh> _text;
    float _start = 0.0f;
    float _end = 1.0f;
    float _time = 0.0f; ///< seconds, 0 or more

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<FadeTextColor>& type);
};

} // namespace Tavrel

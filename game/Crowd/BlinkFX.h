#pragma once
// BlinkFX: a flash over the whole scene driven by an animation. When enabled it fires the
// animator trigger "Play"; every frame it writes `blinkFX` (the animated value, 0 none to 1 white)
// to the global shader value "BlinkFX", which brightens every lit material. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Animator;
}

namespace Tavrel {

class BlinkFX final : public Engine::Component {
public:
    static constexpr const char* PLAY = "Play";
    static constexpr const char* BLINK_FX = "BlinkFX";

    /// Driven by the animation: the brightness added this frame.
    float blinkFX = 0.0f;

    void SetAnimator(Engine::Animator* animator);

    void OnEnable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<BlinkFX>& type);

private:
    Engine::Ref<Engine::Animator> anim;
};

} // namespace Tavrel

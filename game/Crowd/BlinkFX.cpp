/*
 * Publishes an animated field as a global shader value. Update writes it each frame without
 * consulting the animator, so the field's current value goes out even when no animator is set;
 * enabling then merely skips the trigger.
 */
#include "game/Crowd/BlinkFX.h"

#include "engine/anim/Animator.h"
#include "engine/render/RenderSettings.h"

namespace Tavrel {

void BlinkFX::Reflect(Engine::TypeBuilder<BlinkFX>& type) {
    type.Field("blinkFX", &BlinkFX::blinkFX).Field("anim", &BlinkFX::anim);
}

void BlinkFX::SetAnimator(Engine::Animator* animator) {
    anim = Engine::Ref<Engine::Animator>(animator);
}

void BlinkFX::OnEnable() {
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetTrigger(PLAY);
    }
}

void BlinkFX::Update() {
    Engine::RenderSettings::SetGlobalFloat(BLINK_FX, blinkFX);
}

} // namespace Tavrel

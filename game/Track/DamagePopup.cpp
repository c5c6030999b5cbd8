/*
 * Makes and runs short-lived floating labels. Create clones a template and hands the clone to
 * Setup, which fills in the text and starts the animation; Update then turns it, counts down,
 * fades it and destroys the object. The sorting counter is shared by all popups and only grows.
 */
#include "game/Track/DamagePopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/TextMesh.h"

namespace MyUtilites {

int DamagePopup::sortingOrder = 0;

DamagePopup* DamagePopup::Create(const Engine::Vector3& position, std::string_view msg, bool isCriticalHit,
                                 const Engine::TemplateRef<DamagePopup>& pref) {
    if (!pref) {
        return nullptr;
    }
    DamagePopup& popup = pref.InstantiateAs(position, Engine::QUATERNION_IDENTITY);
    popup.Setup(msg, isCriticalHit);
    return &popup;
}

void DamagePopup::Setup(std::string_view msg, bool isCriticalHit) {
    // A label set in the template is kept; otherwise one is looked up among the children.
    if (_textLabel.Get() == nullptr) {
        _textLabel = Engine::Ref<Engine::TextMesh>(GetComponentInChildren<Engine::TextMesh>(true));
    }
    disappearTimer = DISAPPEAR_TIMER_MAX;
    sortingOrder += 1;
    if (Engine::TextMesh* text = _textLabel.Get()) {
        text->SetText(msg);
        // An ordinary popup gets 10 × 0.1 = 1.0 world units, a critical one 15 × 0.1 = 1.5.
        text->SetFontSize((isCriticalHit ? FONT_SIZE_CRITICAL : FONT_SIZE) * FONT_SIZE_UNIT);
        text->sortingOrder = sortingOrder;
        text->color = textColor;
    }
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("play");
    }
}

std::string_view DamagePopup::Text() const {
    const Engine::TextMesh* text = _textLabel.Get();
    return text != nullptr ? std::string_view(text->GetText()) : std::string_view();
}

void DamagePopup::Update() {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        GetTransform().SetRotation(camera->GetTransform().GetRotation());
    }
    const float delta = Engine::Time::DeltaTime();
    disappearTimer -= delta;
    if (disappearTimer >= 0.0f) {
        return;
    }
    // At 60 frames per second each frame takes 0.05 off the alpha, so a fade from 1 lasts about 20
    // frames.
    textColor.w -= 3.0f * delta;
    if (Engine::TextMesh* text = _textLabel.Get()) {
        text->color = textColor;
    }
    if (textColor.w < 0.0f) {
        Destroy(&GetGameObject());
    }
}

} // namespace MyUtilites

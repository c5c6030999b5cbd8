/*
 * Steers a coin burst's particles to the counter's icon and animates that icon as they arrive.
 * Start finds the target once and stores the icon's resting scale; LateUpdate then works out the
 * aim point, steps the flight and eases the scale. Punch, easing and restoring all work from
 * targetScale, so it has to be read before the icon is first changed.
 */
#include "game/Finale/ParticleSystemGoal_FX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/UI/CoinsCounter.h"
#include "game/UI/UI.h"

namespace Tavrel {

ParticleSystemGoal_FX::Target ParticleSystemGoal_FX::FindTarget() {
    const Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr) {
        return {};
    }
    // The in-play display's counter: the one showing, else any (its panel may open later).
    CoinsCounter* found = nullptr;
    for (CoinsCounter* counter : ui->GetGameObject().GetComponentsInChildren<CoinsCounter>(true)) {
        // A showing counter replaces only a hidden one, so the first showing counter wins; if none
        // shows, the first one found stays.
        if (found == nullptr || (counter->IsActiveAndEnabled() && !found->IsActiveAndEnabled())) {
            found = counter;
        }
    }
    if (found == nullptr || found->CoinPosition() == nullptr) {
        return {};
    }
    return {Engine::Ref<Engine::Transform>(found->GetTransform()),
            Engine::Ref<Engine::Transform>(*found->CoinPosition())};
}

std::optional<Engine::Vector3> ParticleSystemGoal_FX::TargetWorldPoint(const Engine::Transform& icon) const {
    const auto* rect = icon.GetGameObject().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr || !canvas->IsScreenSpace()) {
        return icon.GetPosition(); // an icon in the world
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt; // nothing to look through: the burst only plays
    }
    // The point on the camera's ray through the icon's middle, as far from the camera as the burst.
    const Engine::UiRect screen = rect->GetScreenRect();
    const Engine::Vector2 middle(screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f);
    const Engine::Ray ray = camera->ScreenPointToRay(middle, Engine::Vector2(Engine::UiScreen::Size()));
    // The burst's distance from the ray's origin is reused along the ray: a burst 10 units away
    // aims at GetPoint(10), wherever on the screen the icon sits.
    return ray.GetPoint(glm::length(GetTransform().GetPosition() - ray.origin));
}

void ParticleSystemGoal_FX::SetTarget(const Target& target) {
    _target = target;
    // Without an icon, targetScale keeps the value it had.
    if (_target.icon) {
        targetScale = CoinFlight::IconScale(*_target.icon);
    }
}

void ParticleSystemGoal_FX::Start() {
    SetTarget(FindTarget());
}

void ParticleSystemGoal_FX::LateUpdate() {
    Engine::Transform* icon = _target.icon.Get();
    if (icon == nullptr) {
        return;
    }
    if (Engine::ParticleSystem* system = particleSystem1.Get()) {
        const std::optional<Engine::Vector3> point = TargetWorldPoint(*icon);
        if (point && _flight.Step(*system, *point) > 0) {
            // The punch is set from the resting scale, not multiplied onto the current one, so
            // arrivals in quick succession cannot pile up. Several arrivals in one frame give one
            // punch and one pulse.
            CoinFlight::SetIconScale(*icon, targetScale * CoinFlight::PUNCH_SCALE);
            if (const VibrationConfig* pulse = vibration.Get()) {
                pulse->Vibrate();
            }
        }
    }
    // Stands outside the particle branch, so a punched icon still settles when the system or the
    // aim point is missing.
    CoinFlight::SetIconScale(
        *icon, CoinFlight::EaseScale(CoinFlight::IconScale(*icon), targetScale, Engine::Time::DeltaTime()));
}

// Runs on disable and again on destroy; it writes fixed values, so repeating it is harmless. Each
// reference is tested by itself because either object may be gone first.
void ParticleSystemGoal_FX::RestoreScale() const {
    if (Engine::Transform* counter = _target.counter.Get()) {
        counter->SetLocalScale(Engine::Vector3(1.0f));
    }
    if (Engine::Transform* icon = _target.icon.Get()) {
        CoinFlight::SetIconScale(*icon, targetScale);
    }
}

void ParticleSystemGoal_FX::OnDisable() {
    RestoreScale();
}

void ParticleSystemGoal_FX::OnDestroy() {
    RestoreScale();
}

void ParticleSystemGoal_FX::Reflect(Engine::TypeBuilder<ParticleSystemGoal_FX>& type) {
    type.Field("vibration", &ParticleSystemGoal_FX::vibration)
        .Field("particleSystem1", &ParticleSystemGoal_FX::particleSystem1)
        .Field("targetScale", &ParticleSystemGoal_FX::targetScale);
}

} // namespace Tavrel

#include "game/Finale/ParticleSystemGoal_FX.h"

#include "engine/core/Time.h"

namespace Tavrel {

ParticleSystemGoal_FX::Target ParticleSystemGoal_FX::FindTarget() {
    // The level's coin counter (with its coin icon) belongs to the in-play display, which has
    // none yet: the coins have nowhere to fly and the burst only plays.
    return {};
}

void ParticleSystemGoal_FX::SetTarget(const Target& target) {
    _target = target;
    if (_target.icon) {
        targetScale = _target.icon->GetLocalScale();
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
        if (_flight.Step(*system, icon->GetPosition()) > 0) {
            icon->SetLocalScale(targetScale * CoinFlight::PUNCH_SCALE);
            if (const VibrationConfig* pulse = vibration.Get()) {
                pulse->Vibrate();
            }
        }
    }
    icon->SetLocalScale(CoinFlight::EaseScale(icon->GetLocalScale(), targetScale, Engine::Time::DeltaTime()));
}

void ParticleSystemGoal_FX::RestoreScale() const {
    if (Engine::Transform* counter = _target.counter.Get()) {
        counter->SetLocalScale(Engine::Vector3(1.0f));
    }
    if (Engine::Transform* icon = _target.icon.Get()) {
        icon->SetLocalScale(targetScale);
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

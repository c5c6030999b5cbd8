/*
 * Steers a particle burst into the coin icon of the panel opened last and makes the icon pulse as
 * coins arrive. The target is chosen on enabling, so the coin panel has to be enabled before the
 * burst. LateUpdate then moves the particles and eases the icon's scale, and disabling or
 * destroying puts that scale back.
 */
#include "game/UI/ParticleSystemGoal_FX.h"

#include "engine/core/Time.h"
#include "game/UI/PanelCoin.h"

namespace Modules::UI {

namespace {
// A fixed rest scale, not one read from the icon, so a burst enabled while the icon is still
// enlarged does not take the enlarged size for normal.
const Engine::Vector3 REST_SCALE{1.0f};
}

Engine::Ref<Engine::Transform> ParticleSystemGoal_FX::FindTarget() {
    // The coin icon of the coin panel opened last: the burst simulates in its canvas's space, so
    // the icon's position there is where the coins go.
    const Tavrel::PanelCoin* panel = Tavrel::PanelCoin::PanelCoinLastOpen();
    Engine::Transform* icon = panel != nullptr ? panel->CoinPosition() : nullptr;
    return icon != nullptr ? Engine::Ref<Engine::Transform>(*icon) : Engine::Ref<Engine::Transform>();
}

void ParticleSystemGoal_FX::OnEnable() {
    _target = FindTarget();
}

void ParticleSystemGoal_FX::LateUpdate() {
    Engine::Transform* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    if (Engine::ParticleSystem* system = particleSystem1.Get()) {
        // The punch sets an absolute scale, so several arrivals close together do not add up. The
        // easing below runs in the same frame, and also in frames without an arrival.
        if (_flight.Step(*system, target->GetPosition()) > 0) {
            Tavrel::CoinFlight::SetIconScale(*target, REST_SCALE * Tavrel::CoinFlight::PUNCH_SCALE);
        }
    }
    Tavrel::CoinFlight::SetIconScale(*target,
                                     Tavrel::CoinFlight::EaseScale(Tavrel::CoinFlight::IconScale(*target),
                                                                   REST_SCALE, Engine::Time::DeltaTime()));
}

// Does nothing if the icon has been destroyed meanwhile. Running on both disable and destroy is
// harmless, as it writes the same fixed value.
void ParticleSystemGoal_FX::RestoreScale() const {
    if (Engine::Transform* target = _target.Get()) {
        Tavrel::CoinFlight::SetIconScale(*target, REST_SCALE);
    }
}

void ParticleSystemGoal_FX::OnDisable() {
    RestoreScale();
}

void ParticleSystemGoal_FX::OnDestroy() {
    RestoreScale();
}

void ParticleSystemGoal_FX::Reflect(Engine::TypeBuilder<ParticleSystemGoal_FX>& type) {
    type.Field("particleSystem1", &ParticleSystemGoal_FX::particleSystem1);
}

} // namespace Modules::UI

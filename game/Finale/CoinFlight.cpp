/*
 * Draws a particle burst into a coin icon and supplies the icon's scaling. Step copies live
 * particles into a fixed buffer, moves them, writes them back and returns the arrivals. The scale
 * helpers keep no state, so punching the icon and easing it back is up to the caller.
 */
#include "game/Finale/CoinFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <span>

namespace Tavrel {

float CoinFlight::AgeFraction(const Engine::Particle& particle) {
    // Negated rather than written as <= 0, so a NaN lifetime also counts as fully aged.
    if (!(particle.startLifetime > 0.0f)) {
        return 1.0f;
    }
    return 1.0f - particle.remainingLifetime / particle.startLifetime;
}

Engine::Vector3 CoinFlight::IconScale(const Engine::Transform& icon) {
    const Engine::Vector3 local = icon.GetLocalScale();
    if (const auto* rect = icon.GetGameObject().GetComponent<Engine::RectTransform>()) {
        const Engine::Vector2 shown = rect->GetScale();
        return Engine::Vector3(shown.x, shown.y, local.z);
    }
    return local;
}

void CoinFlight::SetIconScale(Engine::Transform& icon, const Engine::Vector3& scale) {
    // The interface lays out by the RectTransform's scale; its Transform's scale is not drawn.
    if (auto* rect = icon.GetGameObject().GetComponent<Engine::RectTransform>()) {
        const Engine::Vector2 shown(scale.x, scale.y);
        if (rect->GetScale() != shown) {
            rect->SetScale(shown);
        }
    }
    icon.SetLocalScale(scale);
}

Engine::Vector3 CoinFlight::EaseScale(const Engine::Vector3& current, const Engine::Vector3& rest,
                                      float seconds) {
    // A 0.016 s frame closes 32% of the gap; from 0.05 s up the clamp lands on rest instead of
    // overshooting.
    const float fraction = std::clamp(seconds * SCALE_RETURN_RATE, 0.0f, 1.0f);
    return current + (rest - current) * fraction;
}

int CoinFlight::Step(Engine::ParticleSystem& system, const Engine::Vector3& targetWorld) {
    const int count = system.GetParticles(std::span<Engine::Particle>(_buffer));
    if (count == 0) {
        return 0;
    }
    // Particle positions are in simulation space, so the target must be too; the arrival distance
    // is then measured there as well.
    const Engine::Vector3 target = system.simulationSpace == Engine::ParticleSimulationSpace::Local
                                       ? system.GetTransform().InverseTransformPoint(targetWorld)
                                       : targetWorld;
    int arrived = 0;
    for (int i = 0; i < count; ++i) {
        Engine::Particle& particle = _buffer[static_cast<size_t>(i)];
        const float f = AgeFraction(particle);
        // Cubing holds the pull back early: 0.125 at half life, 0.729 at nine tenths.
        const float pull = std::clamp(f * f * f, 0.0f, 1.0f);
        particle.position += (target - particle.position) * pull;
        const Engine::Vector3 left = target - particle.position;
        if (Engine::VectorMath::SqrMagnitude(left) < ARRIVAL_SQR_DISTANCE) {
            particle.remainingLifetime = 0.0f;
            ++arrived;
        }
    }
    // Only the first count entries were refreshed; the rest of the buffer is left from earlier
    // steps.
    system.SetParticles(std::span<const Engine::Particle>(_buffer.data(), static_cast<size_t>(count)));
    return arrived;
}

} // namespace Tavrel

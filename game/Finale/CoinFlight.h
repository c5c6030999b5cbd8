#pragma once
// CoinFlight: the flight of a coin burst's particles into a coin icon, shared by both
// ParticleSystemGoal_FX components (the level's coin counter and the last opened coin panel).
//
// Each Step reads up to BUFFER_SIZE live particles of the system (oldest first). A particle of age
// fraction f (0 when born, 1 when it dies; 1 for a particle born with no life, so nothing divides
// by zero) moves toward the target by the fraction clamp(f³, 0, 1) of the distance left: coins
// first fly out with the burst, then are drawn in ever harder. One that ends within
// ARRIVAL_SQR_DISTANCE (squared) of the target dies there and counts as arrived. The particles
// are written back. The target is a world point; it is taken into the system's simulation space
// (its local axes for a Local system). Allocates nothing. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/render/Particle.h"

#include <array>

namespace Engine {
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Tavrel {

class CoinFlight {
public:
    static constexpr int BUFFER_SIZE = 50;
    static constexpr float ARRIVAL_SQR_DISTANCE = 0.1f;
    /// The icon's scale, as a multiple of its rest scale, when a coin arrives.
    static constexpr float PUNCH_SCALE = 1.7f;
    /// Per second: the fraction of the way back to its rest scale the icon goes each frame is
    /// clamp(frame time × SCALE_RETURN_RATE, 0, 1).
    static constexpr float SCALE_RETURN_RATE = 20.0f;

    /// Moves the particles toward `targetWorld`; returns how many arrived (and died) this step.
    int Step(Engine::ParticleSystem& system, const Engine::Vector3& targetWorld);

    /// 1 − remaining / start life, or 1 for a particle born with no life.
    static float AgeFraction(const Engine::Particle& particle);
    /// The scale a coin icon shows at: an interface icon's (RectTransform) x and y with its
    /// Transform's z, else its Transform's local scale.
    static Engine::Vector3 IconScale(const Engine::Transform& icon);
    /// Sets the icon's scale where it shows (an interface icon's RectTransform, only when it
    /// changes, so an icon at rest costs no layout) and its Transform's local scale.
    static void SetIconScale(Engine::Transform& icon, const Engine::Vector3& scale);
    /// `current` moved toward `rest` by the fraction clamp(seconds × SCALE_RETURN_RATE, 0, 1).
    static Engine::Vector3 EaseScale(const Engine::Vector3& current, const Engine::Vector3& rest,
                                     float seconds);

private:
    std::array<Engine::Particle, BUFFER_SIZE> _buffer{};
};

} // namespace Tavrel

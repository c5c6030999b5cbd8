#pragma once
// ParticleSystemDef: every setting of a particle system, with its default. A ParticleSystem is
// one of these plus its live state, so templates set the fields flat on the component and only
// what differs from the defaults here:
//
//     {"type": "ParticleSystem", "duration": 0.5, "looping": false, "rateOverTime": 0,
//      "bursts": [{"time": 0, "count": 20}], "startLifetime": [0.4, 0.7], "startSpeed": [2, 4],
//      "startSize": 0.15, "gravityModifier": 1,
//      "startColor": {"mode": "RandomColor", "gradient": [{"time": 0, "color": "#FF4040"}]},
//      "shape": {"type": "Hemisphere", "radius": 0.1}}
//
// The small value types here belong to the def only (a range, a colour source, a shape, a burst).
// Units: seconds, metres, metres per second, degrees. Sizes are metres whatever the object's scale;
// local-space particles follow the object's whole transform (scale included) for their positions.
#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Gradient.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Material;

/// A value drawn uniformly between min and max for each particle (equal ends: a constant).
/// Data: a number, or [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    /// Implicit on purpose: a constant is a range.
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float low, float high) : min(low), max(high) {}

    /// One draw from Engine::Random (none when min == max, so constants keep the sequence).
    float Pick() const;
};

/// How a particle's start colour is chosen.
enum class ParticleColorMode {
    Color,       ///< always `color`
    TwoColors,   ///< a uniform blend between `color` and `colorMax`
    RandomColor, ///< the gradient evaluated at a uniform time in [0, 1]
};

/// Note on RandomColor: the gradient's Fixed mode holds the earlier key, so a gradient that
/// should give colour A or colour B with equal chance keys A at 0 and B at 0.5.
struct ParticleColorSource {
    ParticleColorMode mode = ParticleColorMode::Color;
    Color color{1.0f};
    Color colorMax{1.0f};
    Gradient gradient;

    /// One draw (none for a constant colour).
    Color Pick() const;

    static void Reflect(TypeBuilder<ParticleColorSource>& type);
};

/// Where particles start and which way they fly, in the system's local axes.
enum class ParticleShapeType {
    Point,      ///< at the origin, in every direction
    Sphere,     ///< inside the ball of `radius`, outward from the centre
    Hemisphere, ///< inside the upper half ball (y >= 0), outward
    Cone,       ///< from the disc of `radius` on the XZ plane, up (+Y) within `angle` of the axis,
                ///< tilted more the further out it starts; a wide angle sprays confetti
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0.5f; ///< metres
    float angle = 25.0f; ///< cone only: degrees from the axis at the rim, in [0, 90]

    /// One start position and unit direction (local axes).
    void Pick(Vector3& position, Vector3& direction) const;

    static void Reflect(TypeBuilder<ParticleShape>& type);
};

/// `count` particles at `time` seconds into each cycle; a time outside [0, duration] never fires.
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 10;

    static void Reflect(TypeBuilder<ParticleBurst>& type);
};

enum class ParticleSimulationSpace {
    Local, ///< particles move with the system's object
    World, ///< particles stay where they were emitted
};

struct ParticleSystemDef {
    // Timing.
    float duration = 5.0f;   ///< seconds of one cycle of emission
    bool looping = true;     ///< false: emission ends after one cycle (particles live out)
    bool playOnAwake = true; ///< starts playing whenever the object becomes active
    bool useUnscaledTime = false;

    // Emission.
    float rateOverTime = 10.0f; ///< particles per second while playing
    std::vector<ParticleBurst> bursts;
    int32_t maxParticles = 1000; ///< emission beyond it is dropped

    // Each particle's start.
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f}; ///< degrees, in the screen plane
    ParticleColorSource startColor;
    ParticleShape shape;

    // Over each particle's life.
    float gravityModifier = 0.0f;   ///< times 9.81 m/s² downwards, in world axes
    float drag = 0.0f;              ///< per second: v ← v / (1 + drag·dt), as rigid bodies
    FloatRange rotationSpeed{0.0f}; ///< degrees per second
    /// Multiplies the start colour at the particle's age fraction (0 = born, 1 = dies).
    std::optional<Gradient> colorOverLifetime;
    /// Multiplies the start size at the particle's age fraction.
    std::optional<Curve> sizeOverLifetime;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    // Drawing.
    /// Null: the engine's soft round particle. A material without a texture draws plain squares.
    std::shared_ptr<Material> material;
    /// Drawn before (lower) or after (higher) other particle systems whatever their depth.
    int32_t sortingOrder = 0;

    /// The def's fields, declared on the type that holds them (the def or a ParticleSystem).
    template <typename T>
    static void ReflectFields(TypeBuilder<T>& type);
};

/// FloatRange from data: a number or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, FloatRange& out, ReadContext& context);
};

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::ParticleColorMode, {"Color", Engine::ParticleColorMode::Color},
                  {"TwoColors", Engine::ParticleColorMode::TwoColors},
                  {"RandomColor", Engine::ParticleColorMode::RandomColor});
VORNLY_ENUM_NAMES(Engine::ParticleShapeType, {"Point", Engine::ParticleShapeType::Point},
                  {"Sphere", Engine::ParticleShapeType::Sphere},
                  {"Hemisphere", Engine::ParticleShapeType::Hemisphere},
                  {"Cone", Engine::ParticleShapeType::Cone});
VORNLY_ENUM_NAMES(Engine::ParticleSimulationSpace, {"Local", Engine::ParticleSimulationSpace::Local},
                  {"World", Engine::ParticleSimulationSpace::World});

namespace Engine {

template <typename T>
void ParticleSystemDef::ReflectFields(TypeBuilder<T>& type) {
    type.Field("duration", &ParticleSystemDef::duration);
    type.Field("looping", &ParticleSystemDef::looping);
    type.Field("playOnAwake", &ParticleSystemDef::playOnAwake);
    type.Field("useUnscaledTime", &ParticleSystemDef::useUnscaledTime);
    type.Field("rateOverTime", &ParticleSystemDef::rateOverTime);
    type.Field("bursts", &ParticleSystemDef::bursts);
    type.Field("maxParticles", &ParticleSystemDef::maxParticles);
    type.Field("startLifetime", &ParticleSystemDef::startLifetime);
    type.Field("startSpeed", &ParticleSystemDef::startSpeed);
    type.Field("startSize", &ParticleSystemDef::startSize);
    type.Field("startRotation", &ParticleSystemDef::startRotation);
    type.Field("startColor", &ParticleSystemDef::startColor);
    type.Field("shape", &ParticleSystemDef::shape);
    type.Field("gravityModifier", &ParticleSystemDef::gravityModifier);
    type.Field("drag", &ParticleSystemDef::drag);
    type.Field("rotationSpeed", &ParticleSystemDef::rotationSpeed);
    type.Field("colorOverLifetime", &ParticleSystemDef::colorOverLifetime);
    type.Field("sizeOverLifetime", &ParticleSystemDef::sizeOverLifetime);
    type.Field("simulationSpace", &ParticleSystemDef::simulationSpace);
    type.Field("material", &ParticleSystemDef::material);
    type.Field("sortingOrder", &ParticleSystemDef::sortingOrder);
}

} // namespace Engine

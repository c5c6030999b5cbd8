/*
 * Turns a particle system's settings into values for single particles: plain numbers, a start
 * colour, and a start position with its direction. The Pick methods change no settings but advance
 * the shared Engine::Random sequence, so the number and order of their draws affect later results.
 * The Reflect functions bind data names to fields, while FloatRange has its own codec because its
 * data takes two forms.
 */
#include "engine/render/ParticleSystemDef.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float FloatRange::Pick() const {
    return min == max ? min : Random::Range(min, max);
}

Color ParticleColorSource::Pick() const {
    switch (mode) {
    case ParticleColorMode::Color:
        break;
    case ParticleColorMode::TwoColors:
        // One draw serves all channels, so the result lies on the straight line between the two
        // colours.
        return color + (colorMax - color) * Random::Value();
    case ParticleColorMode::RandomColor:
        return gradient.Evaluate(Random::Value());
    }
    return color;
}

void ParticleColorSource::Reflect(TypeBuilder<ParticleColorSource>& type) {
    type.Field("mode", &ParticleColorSource::mode);
    type.Field("color", &ParticleColorSource::color);
    type.Field("colorMax", &ParticleColorSource::colorMax);
    type.Field("gradient", &ParticleColorSource::gradient);
}

void ParticleShape::Pick(Vector3& position, Vector3& direction) const {
    switch (type) {
    case ParticleShapeType::Point:
        position = Vector3(0.0f);
        direction = Random::OnUnitSphere();
        return;
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
        Vector3 point = Random::InsideUnitSphere();
        if (type == ParticleShapeType::Hemisphere) {
            // Folds the lower half onto the upper without another draw: y -0.4 becomes 0.4.
            point.y = std::abs(point.y);
        }
        const float length = glm::length(point);
        position = point * radius;
        // Taken from the unscaled point, so a radius of 0 still spreads directions; near the
        // centre, where dividing is unreliable, up is used.
        direction = length > 1e-6f ? point / length : Vector3(0.0f, 1.0f, 0.0f);
        return;
    }
    case ParticleShapeType::Cone: {
        // The further from the axis a particle starts, the more it leans out, up to `angle` at
        // the rim; with a radius of 0 the same rule spreads directions over the cone.
        const Vector2 disc = Random::InsideUnitCircle();
        const float out = glm::length(disc);
        // With angle 25, a start halfway out (0.5) leans 12.5 degrees.
        const float lean = glm::radians(std::clamp(angle, 0.0f, 90.0f)) * out;
        const Vector2 outward = out > 1e-6f ? disc / out : Vector2(0.0f);
        position = Vector3(disc.x * radius, 0.0f, disc.y * radius);
        direction = Vector3(outward.x * std::sin(lean), std::cos(lean), outward.y * std::sin(lean));
        return;
    }
    }
}

void ParticleShape::Reflect(TypeBuilder<ParticleShape>& type) {
    type.Field("type", &ParticleShape::type);
    type.Field("radius", &ParticleShape::radius);
    type.Field("angle", &ParticleShape::angle);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}

void FieldCodec<FloatRange>::Read(const nlohmann::json& value, FloatRange& out, ReadContext& context) {
    if (value.is_number()) {
        float constant = 0.0f;
        if (ReadFloatValue(value, constant, context)) {
            out = FloatRange(constant);
        }
        return;
    }
    if (!value.is_array() || value.size() != 2) {
        context.Expected("a number or [min, max]", value);
        return;
    }
    float low = 0.0f;
    float high = 0.0f;
    bool ok = true;
    for (size_t i = 0; i < 2; ++i) {
        ReadScope scope(context, i);
        // The read comes before `&& ok`, so the second entry is read even if the first fails;
        // `out` changes only when both succeed.
        ok = ReadFloatValue(value[i], i == 0 ? low : high, context) && ok;
    }
    if (ok) {
        out = FloatRange(low, high);
    }
}

} // namespace Engine

/*
 * Draws a particle system as interface quads, six vertices per particle. While there is something
 * to show, LateUpdate marks the geometry dirty each frame, and BuildGeometry then reads the
 * particles afresh. `_quads` links the frames: it holds the highest particle count since the last
 * reset, and the geometry is padded up to it. The system's drawn-elsewhere flag is set while this
 * component exists and cleared when it is destroyed.
 */
#include "engine/ui/UiParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UiParticles::UiParticles() {
    raycastTarget = false;
}

// `_quads` is not copied: it starts at 0, since the copy has built no geometry yet.
UiParticles::UiParticles(const UiParticles& other) : Graphic(other), _sprite(other._sprite) {}

void UiParticles::SetSprite(const Sprite& sprite) {
    _sprite = sprite;
    MarkGeometryDirty();
}

ParticleSystem* UiParticles::System() const {
    return GetComponent<ParticleSystem>();
}

void UiParticles::OnEnable() {
    Graphic::OnEnable();
    if (ParticleSystem* system = System()) {
        system->SetDrawnElsewhere(true);
    }
}

void UiParticles::OnDisable() {
    Graphic::OnDisable();
    // Only the count is reset; the system stays marked as drawn elsewhere while this graphic is
    // disabled.
    _quads = 0;
}

void UiParticles::OnDestroy() {
    if (ParticleSystem* system = System()) {
        system->SetDrawnElsewhere(false);
    }
}

void UiParticles::LateUpdate() {
    ParticleSystem* system = System();
    if (system == nullptr) {
        return;
    }
    system->SetDrawnElsewhere(true); // also a system added after this graphic was enabled
    // After the last particle dies `_quads` is still above 0, which asks for one more build; that
    // build emits nothing and resets the count, so the marking stops.
    if (system->ParticleCount() > 0 || _quads > 0) {
        MarkGeometryDirty(); // the particles moved this frame (or the last of them died)
    }
}

void UiParticles::BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) {
    const ParticleSystem* system = System();
    const RectTransform* transform = GetRectTransform();
    if (system == nullptr || transform == nullptr || system->ParticleCount() == 0) {
        _quads = 0;
        return;
    }
    const std::span<const Particle> particles = system->Particles();
    const int live = static_cast<int>(particles.size());
    // A burst of 40 that thins to 25 still gives 40 quads, 15 of them empty: 240 vertices either
    // way.
    _quads = std::max(_quads, live);
    out.reserve(static_cast<size_t>(std::max(_quads, system->maxParticles)) * 6);

    const Vector2 pivot = transform->GetPivot();
    const Vector2 origin{rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
    const Vector2 scale = transform->GetWorldScale();
    const float aspect = _sprite.Aspect();
    const Vector2 uvMin{0.0f, 1.0f}; // the picture's bottom left (stored from the top row down)
    const Vector2 uvMax{1.0f, 0.0f};
    for (const Particle& particle : particles) {
        const float size = system->CurrentSize(particle);
        // Size is the height: 20 with aspect 1.5 at scale 1 gives a 30 x 20 quad, so `half` is
        // (15, 10).
        const Vector2 half = Vector2(size * aspect, size) * scale * 0.5f;
        const Vector2 centre = origin + Vector2(particle.position.x, particle.position.y) * scale;
        const Color tint = color * system->CurrentColor(particle);
        const float angle = particle.rotation * Mathf::DEG2RAD;
        const Vector2 across{std::cos(angle), -std::sin(angle)}; // clockwise, as seen on screen
        // `up` is `across` turned a quarter turn anticlockwise. At 90 degrees `across` points down
        // and `up` points right.
        const Vector2 up{-across.y, across.x};
        const auto corner = [&](float x, float y, float u, float v) {
            UiVertex vertex;
            // `local` stays unrotated, measured from the quad's centre to match `halfSize`; only
            // `position` is turned.
            vertex.local = {x * half.x, y * half.y};
            vertex.position = centre + across * vertex.local.x + up * vertex.local.y;
            vertex.uv = {u, v};
            vertex.color = tint;
            vertex.halfSize = half;
            return vertex;
        };
        const UiVertex a = corner(-1.0f, -1.0f, uvMin.x, uvMin.y);
        const UiVertex b = corner(1.0f, -1.0f, uvMax.x, uvMin.y);
        const UiVertex c = corner(1.0f, 1.0f, uvMax.x, uvMax.y);
        const UiVertex d = corner(-1.0f, 1.0f, uvMin.x, uvMax.y);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
    // Empty quads keep the vertex count while the burst thins out.
    UiVertex empty;
    empty.position = origin;
    empty.color = Color(0.0f);
    // The count can't go negative, as `_quads` was raised to at least `live` above. All six
    // vertices of a padding quad share one point, so it covers no area.
    out.insert(out.end(), static_cast<size_t>(_quads - live) * 6, empty);
}

void UiParticles::Reflect(TypeBuilder<UiParticles>& type) {
    ReflectGraphic(type);
    type.Field("sprite", &UiParticles::_sprite);
}

} // namespace Engine

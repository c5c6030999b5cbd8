#pragma once
// UiParticles: draws the ParticleSystem on its own object inside the object's canvas — coins
// bursting over a panel, confetti falling from its top — as one quad per particle: the `sprite`
// (its whole picture, width by its aspect) or, without one, a plain colour square. Such a system
// is left out by the 3D particle renderer.
//
// The system simulates in its object's local space, read as canvas units: a particle at (x, y)
// is drawn at the rectangle's pivot plus (x, y), times the rectangle's inherited scale; sizes
// are canvas units too, and gravity pulls towards the bottom of the screen (a gravityModifier of
// about 200 falls like a thrown coin on a 1920-unit-tall canvas). Each particle's colour and
// size over its lifetime are honoured, times the graphic's colour and tint; its rotation turns
// the quad in the screen plane.
//
// Per frame it rebuilds only its own geometry while particles live. It keeps its vertex count at
// the most particles it has shown since it was last empty (quads past the live ones are empty), so
// the canvas patches its vertices in place instead of building every batch again, and its
// vertex list does not allocate once it has reached that size. Pointers pass through it
// (`raycastTarget` is off by default). Main thread only.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class ParticleSystem;

class UiParticles : public Graphic {
public:
    UiParticles();
    UiParticles(const UiParticles& other);
    UiParticles& operator=(const UiParticles&) = delete;

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(const Sprite& sprite);

    std::shared_ptr<const Image> GetTexture() const override { return _sprite.texture; }
    /// Quads in its geometry now (live particles plus the empty ones that keep the count).
    int QuadCount() const { return _quads; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<UiParticles>& type);

protected:
    void BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) override;

private:
    ParticleSystem* System() const;

    Sprite _sprite;
    int _quads = 0;
};

} // namespace Engine

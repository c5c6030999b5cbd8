#pragma once
// KillFX: the death and hit bursts of one member (on each member template). Each burst is shown
// when a number drawn uniformly from [0, 1] is above its threshold (0.7 shows it about three times
// in ten; 1 never; 0 always but for a draw of exactly 0). Bursts are created with no rotation as
// children of the member's parent object, so they outlive the member; every effect template ends
// itself (SelfDestroy).
//
// Ground rule: the fight and boss-hit bursts in the member's colour, and the arrow burst, show only
// while the member stands on the ground (world y < 0.02): members in the air or on the pyramid make
// none. The coloured bursts come from the template's colourable effects (ColoringParticleSystem),
// the plain ones from the effect templates; an unset effect is skipped. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {
namespace Palitra {
class ColoringParticleSystem;
}

class KillFX final : public Engine::Component {
public:
    /// A member stands on the ground below this world height.
    static constexpr float GROUND_HEIGHT = 0.02f;

    /// Fight burst tinted `color`; only while the member stands on the ground.
    void CreateFightFXColor(const Engine::Color& color);
    /// Boss-hit burst tinted `color`; the fight threshold and the ground rule.
    void CreateFightBossFXColor(const Engine::Color& color);
    /// Floor burst tinted `color`, at any height.
    void CreateFloorFXColor(const Engine::Color& color);
    /// Puff at a world position.
    void PuffFx(const Engine::Vector3& position);

    // Untinted variants at the member's position.
    /// Arrow threshold, on the ground only.
    void CreateFxFromArrow();
    /// Fight threshold, at any height.
    void CreateFxFromFight();
    void FloorKillFx();
    void HitFxBoss();
    /// Sets all five thresholds to 0: every burst shows.
    void SetProbabilityAbsolute();

    /// Designer values (tests and tools): the skip thresholds in [0, 1].
    struct Thresholds {
        float fight = 0.0f;
        float arrow = 0.0f;
        float floor = 0.0f;
        float hitBoss = 0.0f;
        float puffFight = 0.0f;
    };
    Thresholds GetThresholds() const;
    void SetThresholds(const Thresholds& thresholds);

    using Coloring = Engine::TemplateRef<Palitra::ColoringParticleSystem>;
    /// Designer values (tests and tools): the effect templates; unset ones are skipped.
    struct Effects {
        Engine::TemplateRef<> killArrow;
        Engine::TemplateRef<> killFight;
        Engine::TemplateRef<> killFloor;
        Engine::TemplateRef<> hitBoss;
        Engine::TemplateRef<> puffFight;
        Coloring coloringFight;
        Coloring coloringFightBoss;
        Coloring coloringFloor;
    };
    void SetEffects(const Effects& effects);

    static void Reflect(Engine::TypeBuilder<KillFX>& type);

private:
    void ColoredBurst(const Coloring& effect, float threshold, bool groundOnly, const Engine::Color& color);
    void PlainBurst(const Engine::TemplateRef<>& effect, float threshold, bool groundOnly,
                    const Engine::Vector3& position);
    bool OnGround() const;
    Engine::Transform* ParentOfMember() const;

    Engine::TemplateRef<> _prefKillFXArrow;
    Engine::TemplateRef<> _prefKillFXFight;
    Engine::TemplateRef<> _prefKillFXFloor;
    Engine::TemplateRef<> _prefFXHitBoss;
    Engine::TemplateRef<> _prefFXPuffFight;
    float _probabilityFXfromFight = 0.0f;
    float _probabilityFXfromArrow = 0.0f;
    float _probabilityFXfromFloor = 0.0f;
    float _probabilityFXHitBoss = 0.0f;
    float _probabilityFXPuffFight = 0.0f;
    Coloring _coloringFXFight;
    Coloring _coloringFXFightBoss;
    Coloring _coloringFXFloor;
};

} // namespace Tavrel

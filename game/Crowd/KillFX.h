#pragma once
// KillFX: the death and hit bursts of one member (on each member template). Each burst is shown
// when a number drawn uniformly from [0, 1] is above its threshold; bursts are created as children
// of the member's parent object, so they outlive the member.
//
// Main thread only; missing effect templates are skipped.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class KillFX final : public Engine::Component {
public:
    /// Fight burst tinted `color`; only while the member stands on the ground (world y < 0.02).
    void CreateFightFXColor(const Engine::Color& color);
    /// Boss-hit burst tinted `color`; same threshold and ground rule as the fight burst.
    void CreateFightBossFXColor(const Engine::Color& color);
    /// Floor burst tinted `color`, at any height.
    void CreateFloorFXColor(const Engine::Color& color);
    /// Puff at a world position.
    void PuffFx(const Engine::Vector3& position);

    // Untinted variants.
    void CreateFxFromArrow();
    void CreateFxFromFight();
    void FloorKillFx();
    void HitFxBoss();
    /// Sets all five thresholds to 0: every burst shows.
    void SetProbabilityAbsolute();

    static void Reflect(Engine::TypeBuilder<KillFX>& type);
};

} // namespace Tavrel

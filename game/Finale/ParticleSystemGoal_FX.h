#pragma once
// ParticleSystemGoal_FX: flies the coins of a coin burst into the level's coin counter. Sits on
// the burst's object beside its ParticleSystem (`particleSystem1`).
//
// When it first runs it looks for the coin counter of the in-play display (FindTarget: a
// CoinsCounter under the panel manager's canvas, a showing one first) and remembers its coin
// icon's local scale as `targetScale`. The icon lives in a screen-space canvas while the coins
// fly in the world: each frame they fly to the point on the main camera's ray through the icon's
// middle (its screen rectangle) as far from the camera as the burst, so they reach the icon on
// screen. An icon that is not in a screen-space canvas is a world point itself; without a main
// camera the burst only plays. After all frame updates of each frame, while it has a
// target, the burst's particles fly into the icon (CoinFlight); each arrival punches the icon's
// scale up to 1.7 × `targetScale` and plays `vibration` (may be unset); then the icon's scale
// eases back toward `targetScale`. When disabled or destroyed, the counter's object gets the
// scale (1, 1, 1) and the icon `targetScale` back. Without a target (no coin counter in the
// scene) the burst simply plays. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/Finale/CoinFlight.h"
#include "game/Flow/VibrationConfig.h"

#include <optional>

namespace Tavrel {

class ParticleSystemGoal_FX final : public Engine::Component {
public:
    /// The coin counter the coins fly to: its object, and its coin icon.
    struct Target {
        Engine::Ref<Engine::Transform> counter;
        Engine::Ref<Engine::Transform> icon;
    };

    /// Aims at `target` from now on and remembers the icon's scale (FindTarget does it for the
    /// scene's coin counter; tests and tools call it directly).
    void SetTarget(const Target& target);
    const Target& GetTarget() const { return _target; }
    Engine::Vector3 TargetScale() const { return targetScale; }
    /// Where the coins fly this frame for `icon` (see above); none without a main camera.
    std::optional<Engine::Vector3> TargetWorldPoint(const Engine::Transform& icon) const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<ParticleSystemGoal_FX>& type);

    Engine::DataRef<VibrationConfig> vibration; ///< played at each arrival; may be unset
    Engine::Ref<Engine::ParticleSystem> particleSystem1;
    Engine::Vector3 targetScale{1.0f};

private:
    /// The in-play coin counter and its coin icon; none without a panel manager, counter or icon.
    static Target FindTarget();
    void RestoreScale() const;

    Target _target;
    CoinFlight _flight;
};

} // namespace Tavrel

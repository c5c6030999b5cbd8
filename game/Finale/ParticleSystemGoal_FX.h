#pragma once
// ParticleSystemGoal_FX: flies the coins of a coin burst into the level's coin counter. Sits on
// the burst's object beside its ParticleSystem (`particleSystem1`).
//
// When it first runs it looks for the scene's coin counter (FindTarget) and remembers its coin
// icon's local scale as `targetScale`. After all frame updates of each frame, while it has a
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

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<ParticleSystemGoal_FX>& type);

    Engine::DataRef<VibrationConfig> vibration; ///< played at each arrival; may be unset
    Engine::Ref<Engine::ParticleSystem> particleSystem1;
    Engine::Vector3 targetScale{1.0f};

private:
    /// The scene's coin counter and its coin icon; none while the level has no coin counter.
    static Target FindTarget();
    void RestoreScale() const;

    Target _target;
    CoinFlight _flight;
};

} // namespace Tavrel

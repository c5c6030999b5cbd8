#pragma once
// ParticleSystemGoal_FX (interface variant): flies the coins of a coin burst into the coin panel
// opened last, as the level's Tavrel::ParticleSystemGoal_FX does for the coin counter, without
// vibration. Sits on the burst's object beside its ParticleSystem (`particleSystem1`).
//
// Each time it is enabled it takes the coin icon (CoinPosition) of the last opened coin panel
// (PanelCoin::PanelCoinLastOpen) as its target (FindTarget). After all frame updates of each frame, while it
// has a target, the particles fly into it (CoinFlight); each arrival punches the target's scale up to 1.7 ×
// (1, 1, 1), which then eases back to (1, 1, 1). When disabled or destroyed the target's scale is (1, 1, 1)
// again. Without a target the burst simply plays. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/Finale/CoinFlight.h"

namespace Modules::UI {

class ParticleSystemGoal_FX final : public Engine::Component {
public:
    /// Aims at `target` from now on (FindTarget does it for the last opened coin panel; tests and
    /// tools call it directly).
    void SetTarget(Engine::Transform& target) { _target = Engine::Ref<Engine::Transform>(target); }
    Engine::Transform* GetTarget() const { return _target.Get(); }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<ParticleSystemGoal_FX>& type);

    Engine::Ref<Engine::ParticleSystem> particleSystem1;

private:
    /// The coin icon of the coin panel opened last; none without one (or without its icon).
    static Engine::Ref<Engine::Transform> FindTarget();
    void RestoreScale() const;

    Engine::Ref<Engine::Transform> _target;
    Tavrel::CoinFlight _flight;
};

} // namespace Modules::UI

#pragma once
// HpPanel: the boss's health bar, a world-space canvas over the boss that faces the camera (a
// LookAtCamera on the same object). It listens to the boss's health (the ICanLabelText among its
// ancestors), hidden until "START_BOSS_FIGHT", and drains in six steps `_delayChange` apart after
// a first wait of `_delayChange`, each step a haptic pulse except during the very first smoothing
// (the one the boss's creation starts), which is silent. When a smoothing ends at an empty bar the
// boss dies (KillBoss) and the bar hides a frame later; once the player's crowd is gone the bar
// stops and goes half a second later.
//
// The fractions are floats: a boss of 12 left of 30 starts at 0.4, and a bar whose start health
// is 0 (unknown yet) shows full without dividing. Several smoothing routines may run at once,
// each writing the fill. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/VibrationConfig.h"
#include "game/Foundation/EventArg.h"

namespace Engine {
class UiImage;
}

namespace Tavrel {

class ICanLabelText;

class HpPanel final : public Engine::Component {
public:
    static constexpr float DELAY_DESTROY_HP = 0.5f;
    static constexpr int COUNT_REDUSE_HP = 6;

    HpPanel() = default;
    HpPanel(const HpPanel& other);

    /// A new health: the bar drains toward value / start health (clamped to 0..1).
    void ChangeHP(int value);
    /// The bar's fill, 0..1 (the image's fill amount when there is an image).
    float Fill() const { return _fill; }
    float TargetHp() const { return _targetHp; }
    bool Shown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<HpPanel>& type);

private:
    Engine::Routine Smoothing();
    Engine::Routine HideNextFrame();
    void SetFill(float fill);
    void Finish();
    void OnStartBossFight(const EventArg& data);
    void OnPlayerCrowdDestroyed(const EventArg& data);

    Engine::Ref<Engine::UiImage> _img;
    Engine::Ref<Engine::GameObject> _container;
    float _delayChange = 0.1f;
    Engine::DataRef<VibrationConfig> _vibroReduseHP;
    int _startHp = 0;
    Engine::Ref<ICanLabelText> _iCanLabelText;
    float _targetHp = 1.0f;
    float _fill = 1.0f;
    bool _didKill = false;
    bool _didKillAllPlayer = false;
    bool _didInitHP = false;
};

} // namespace Tavrel

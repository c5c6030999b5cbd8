/*
 * Drives the boss's health bar from two inputs: the fight-start event, which reads start and last
 * health from the saves and shows the bar, and health changes, which set a target that a routine
 * drains toward. The fill, the target and the two kill latches are shared by all running routines.
 * The health source is subscribed from Awake to OnDestroy, the two game events only from OnEnable
 * to OnDisable.
 */
#include "game/Finale/HpPanel.h"

#include "engine/core/Callback.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/UiImage.h"
#include "game/Finale/Boss.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Track/ICanLabelText.h"

#include <algorithm>

namespace Tavrel {
namespace {

/// The share `value` of `start`, clamped to 0..1; full while the start is unknown (0 or less).
float Share(int value, int start) {
    if (start <= 0) {
        return 1.0f;
    }
    return std::clamp(static_cast<float>(value) / static_cast<float>(start), 0.0f, 1.0f);
}

} // namespace

using Modules::Saves::Saves;

// Copies the designer values only: health, latches and the health source keep their defaults, so a
// copy starts fresh and looks up its own source in Awake.
HpPanel::HpPanel(const HpPanel& other)
    : Engine::Component(other), _img(other._img), _container(other._container),
      _delayChange(other._delayChange), _vibroReduseHP(other._vibroReduseHP) {}

void HpPanel::Reflect(Engine::TypeBuilder<HpPanel>& type) {
    type.Field("_img", &HpPanel::_img)
        .Field("_container", &HpPanel::_container)
        .Field("_delayChange", &HpPanel::_delayChange)
        .Range(0.0f, 5.0f)
        .Field("_vibroReduseHP", &HpPanel::_vibroReduseHP);
}

void HpPanel::Awake() {
    if (Engine::UiImage* image = _img.Get()) {
        image->type = Engine::ImageType::Filled;
        image->fillMethod = Engine::FillMethod::Horizontal;
        _fill = image->GetFillAmount();
    }
    const Engine::Transform* parent = GetTransform().GetParent();
    _iCanLabelText = Engine::Ref<ICanLabelText>(
        parent != nullptr ? parent->GetGameObject().GetComponentInParent<ICanLabelText>(true) : nullptr);
    if (ICanLabelText* source = _iCanLabelText.Get()) {
        source->OnChangeCountHumans().Add(Engine::Listener<int>::Of<&HpPanel::ChangeHP>(this));
    }
    if (Engine::GameObject* container = _container.Get()) {
        container->SetActive(false);
    }
}

void HpPanel::OnDestroy() {
    if (ICanLabelText* source = _iCanLabelText.Get()) {
        source->OnChangeCountHumans().Remove(Engine::Listener<int>::Of<&HpPanel::ChangeHP>(this));
    }
}

void HpPanel::OnEnable() {
    EventManager::StartListening(GameEventType::START_BOSS_FIGHT,
                                 EventListener::Of<&HpPanel::OnStartBossFight>(this));
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&HpPanel::OnPlayerCrowdDestroyed>(this));
}

void HpPanel::OnDisable() {
    EventManager::StopListening(GameEventType::START_BOSS_FIGHT,
                                EventListener::Of<&HpPanel::OnStartBossFight>(this));
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&HpPanel::OnPlayerCrowdDestroyed>(this));
}

bool HpPanel::Shown() const {
    const Engine::GameObject* container = _container.Get();
    return container != nullptr && container->IsActiveSelf();
}

void HpPanel::SetFill(float fill) {
    // The value is kept even when there is no image, so draining and the kill at zero do not
    // depend on one.
    _fill = fill;
    if (Engine::UiImage* image = _img.Get()) {
        image->SetFillAmount(fill);
    }
}

void HpPanel::OnStartBossFight(const EventArg& /*data*/) {
    _startHp = Saves::StartHPBoss().Value();
    _targetHp = Share(Saves::LastHPBoss().Value(), _startHp);
    SetFill(_targetHp);
    if (Engine::GameObject* container = _container.Get()) {
        container->SetActive(true);
    }
}

void HpPanel::ChangeHP(int value) {
    // Once the boss is dead or the player's crowd is gone, later health changes neither move the
    // target nor start another drain.
    if (_didKillAllPlayer || _didKill) {
        return;
    }
    _targetHp = Share(value, _startHp);
    StartRoutine(Smoothing());
}

Engine::Routine HpPanel::Smoothing() {
    const Engine::WaitForSeconds wait(_delayChange);
    co_await wait;
    // Read after the first wait, so a change that arrived meanwhile is already included; a change
    // during the steps starts a routine of its own.
    const float target = _targetHp;
    // The step is fixed once per routine: draining from 1.0 to 0.4 gives 0.1 a pass, and six
    // passes arrive at the target.
    const float step = (_fill - target) / static_cast<float>(COUNT_REDUSE_HP);
    for (int i = 0; i < COUNT_REDUSE_HP; ++i) {
        // Overlapping routines all subtract from the same fill, so the lower bound keeps this one
        // from draining past its own target.
        SetFill(std::clamp(_fill - step, target, 1.0f));
        if (_didInitHP) {
            if (const VibrationConfig* vibration = _vibroReduseHP.Get()) {
                vibration->Vibrate();
            }
        }
        co_await wait;
    }
    _didInitHP = true;
    // Uses the latest target instead of the local copy and removes rounding left by the steps, so
    // zero health gives exactly zero for the test below.
    SetFill(_targetHp);
    if (_fill <= 0.0f) {
        Finish();
    }
}

void HpPanel::Finish() {
    // Several routines may end at an empty bar, and the latch lets only the first kill the boss.
    // It is set before KillBoss, so health changes raised by that call are ignored in ChangeHP.
    if (!_didKill) {
        _didKill = true;
        const Engine::Transform* parent = GetTransform().GetParent();
        if (Boss* boss =
                parent != nullptr ? parent->GetGameObject().GetComponentInParent<Boss>(true) : nullptr) {
            boss->KillBoss();
        }
    }
    StartRoutine(HideNextFrame());
}

Engine::Routine HpPanel::HideNextFrame() {
    co_await Engine::WaitForEndOfFrame();
    if (Engine::GameObject* container = _container.Get()) {
        container->SetActive(false);
    }
}

void HpPanel::OnPlayerCrowdDestroyed(const EventArg& /*data*/) {
    _didKillAllPlayer = true;
    // Also drops a drain still in progress, which could otherwise reach Finish and kill the boss
    // after the player has lost.
    StopAllRoutines();
    Destroy(&GetGameObject(), DELAY_DESTROY_HP);
}

} // namespace Tavrel

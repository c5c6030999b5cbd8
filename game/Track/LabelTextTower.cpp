/*
 * Writes a tower's health into a text mesh and plays a punch when the number falls. Everything
 * goes through UpdateText, whether the call comes from the tower's health callback, from Awake for
 * a health that already exists, or from HardUpdate with a new prefix. It also remembers the last
 * number, so that the next one can be compared with it. Awake takes the prefix before its own
 * UpdateText call, because a text that already held a number would be kept as the prefix.
 */
#include "game/Track/LabelTextTower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/HealthSystem.h"
#include "game/Track/HumanEnemyTower.h"
#include "game/Track/PunchScale.h"

namespace Tavrel {
namespace {

using HealthListener = Engine::Listener<int>;

// Lives as long as the program, so the reference Text() returns stays valid without a text
// component.
const std::string EMPTY;

} // namespace

void LabelTextTower::Awake() {
    if (_text.Get() == nullptr) {
        _text = Engine::Ref<Engine::TextMesh>(GetComponent<Engine::TextMesh>());
    }
    if (const Engine::TextMesh* text = _text.Get()) {
        _startText = text->GetText();
    }
    if (Human* tower = _humanTower.Get()) {
        tower->OnChangeHealthsEnemy.Add(HealthListener::Of<&LabelTextTower::UpdateText>(this));
        // A label hidden until play (LabelControllerShow) wakes only when first shown, after its
        // tower got its health: it shows that health at once instead of a bare prefix.
        if (const auto* health = dynamic_cast<const HumanEnemyTower*>(tower)) {
            // A member of another type, or a tower with no health system yet, leaves the typed
            // text in place until the callback first fires.
            if (const HealthSystem* system = health->GetHealthSystem()) {
                UpdateText(system->Health());
            }
        }
    }
}

void LabelTextTower::OnDestroy() {
    // When the tower was destroyed first, there is no callback left to reach.
    if (Human* tower = _humanTower.Get()) {
        tower->OnChangeHealthsEnemy.Remove(HealthListener::Of<&LabelTextTower::UpdateText>(this));
    }
}

void LabelTextTower::OnEnable() {
    EventManager::StartListening(GameEventType::START_BOSS_FIGHT,
                                 EventListener::Of<&LabelTextTower::OnStartBossFight>(this));
}

void LabelTextTower::OnDisable() {
    EventManager::StopListening(GameEventType::START_BOSS_FIGHT,
                                EventListener::Of<&LabelTextTower::OnStartBossFight>(this));
}

void LabelTextTower::UpdateText(int newValue) {
    if (Engine::TextMesh* text = _text.Get()) {
        text->SetText(_startText + std::to_string(newValue));
    }
    // The first number never punches, as there is nothing to compare it with. After that, 5 to 4
    // punches, while 4 to 4 or 4 to 6 does not. A call punches at most once, so a drop from 5 to 2
    // in one call gives one punch.
    if (_hasShown && newValue < _shown) {
        if (PunchScale* punch = _punch.Get()) {
            punch->Punch();
        }
    }
    // Recorded even when the text or the punch is unset, so the next comparison uses the latest
    // value.
    _shown = newValue;
    _hasShown = true;
}

void LabelTextTower::HardUpdate(std::string_view startText, int newValue) {
    // The new prefix must be in place before UpdateText builds the string. The remembered number
    // is kept, so a lower one passed here punches too.
    _startText = std::string(startText);
    UpdateText(newValue);
}

const std::string& LabelTextTower::Text() const {
    const Engine::TextMesh* text = _text.Get();
    return text != nullptr ? text->GetText() : EMPTY;
}

void LabelTextTower::Reflect(Engine::TypeBuilder<LabelTextTower>& type) {
    type.Field("_text", &LabelTextTower::_text)
        .Field("_humanTower", &LabelTextTower::_humanTower)
        .Field("_punch", &LabelTextTower::_punch);
}

void LabelTextTower::OnStartBossFight(const EventArg& /*data*/) {
    // A label without a visual child has nothing to hide.
    if (GetTransform().GetChildCount() > 0) {
        GetTransform().GetChild(0).GetGameObject().SetActive(false);
    }
}

} // namespace Tavrel

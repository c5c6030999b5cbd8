/*
 * Starts the run from a tap. Start chooses a single input route, press or click, and both end in
 * OnClick.
 */
#include "game/Flow/ButtonTapToPlay.h"

#include "engine/core/GameObject.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Services/EventsAnalytics.h"

namespace Tavrel {

void ButtonTapToPlay::Start() {
    Engine::PointerDownTrigger* trigger = GetComponent<Engine::PointerDownTrigger>();
    if (trigger == nullptr) {
        trigger = GetComponentInChildren<Engine::PointerDownTrigger>(true);
    }
    if (trigger == nullptr) {
        BaseButton::Start();
        return;
    }
    // BaseButton::Start is skipped on this path, so one tap does not act on the press and again as
    // a click.
    _trigger = Engine::Ref<Engine::PointerDownTrigger>(trigger);
    trigger->onPointerDown.Add(
        Engine::Listener<const Engine::PointerEventData&>::Of<&ButtonTapToPlay::Pressed>(this));
}

void ButtonTapToPlay::Pressed(const Engine::PointerEventData& /*event*/) {
    OnClick();
}

void ButtonTapToPlay::OnClick() {
    // Analytics is optional; the event goes out without it.
    if (Analytics::EventsAnalytics* analytics = Analytics::EventsAnalytics::Instance()) {
        analytics->AnalyticsEventTapToPlay();
    }
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
}

} // namespace Tavrel

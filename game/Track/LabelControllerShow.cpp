/*
 * Drives one list of objects from game events: each handler ignores its event data and passes a
 * fixed flag to ToggleShow, which sets the active state of the live entries. OnEnable and
 * OnDisable must pair the same events with the same handlers, or a subscription would outlast the
 * enabled state.
 */
#include "game/Track/LabelControllerShow.h"

#include "engine/core/GameObject.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <array>
#include <string_view>

namespace Tavrel {
namespace {

// Subscribing and unsubscribing both walk this array, so a name added here is covered on both
// sides.
constexpr std::array<std::string_view, 4> HIDE_EVENTS = {
    GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY, GameEventType::START_BOSS_FIGHT,
    GameEventType::ON_FINISH_STAIR, GameEventType::OPEN_BONUS_GATE};

} // namespace

void LabelControllerShow::OnEnable() {
    EventManager::StartListening(GameEventType::TAP_TO_PLAY,
                                 EventListener::Of<&LabelControllerShow::OnShow>(this));
    for (const std::string_view name : HIDE_EVENTS) {
        EventManager::StartListening(name, EventListener::Of<&LabelControllerShow::OnHide>(this));
    }
    // Enabling the component again in the middle of play hides the objects too, until the next
    // TAP_TO_PLAY.
    ToggleShow(false);
}

void LabelControllerShow::OnDisable() {
    EventManager::StopListening(GameEventType::TAP_TO_PLAY,
                                EventListener::Of<&LabelControllerShow::OnShow>(this));
    for (const std::string_view name : HIDE_EVENTS) {
        EventManager::StopListening(name, EventListener::Of<&LabelControllerShow::OnHide>(this));
    }
}

void LabelControllerShow::ToggleShow(bool enabled) {
    for (const Engine::Ref<Engine::GameObject>& entry : _disableBeforeStar) {
        if (Engine::GameObject* object = entry.Get()) {
            object->SetActive(enabled);
        }
    }
}

void LabelControllerShow::OnShow(const EventArg& /*data*/) {
    ToggleShow(true);
}

void LabelControllerShow::OnHide(const EventArg& /*data*/) {
    ToggleShow(false);
}

} // namespace Tavrel

/*
 * Writes a prefix and the completed-level sum plus one into a text label. OnEnable refreshes the
 * label at once and then listens for LEVEL_DID_LOAD, which runs the same UpdateText, until
 * OnDisable ends the subscription.
 */
#include "game/UI/LevelNumber.h"

#include "engine/core/GameObject.h"
#include "game/Flow/CountMath.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"

#include <fmt/format.h>

namespace Modules::UI {

using Tavrel::EventListener;
using Tavrel::EventManager;
using Tavrel::GameEventType;

void LevelNumber::OnEnable() {
    EnableText(Tavrel::E::NOTHING);
    // Written directly, because a level load that happened while this was disabled was not heard.
    UpdateText(Tavrel::E::NOTHING);
    EventManager::StartListening(GameEventType::LEVEL_DID_LOAD,
                                 EventListener::Of<&LevelNumber::UpdateText>(this));
}

void LevelNumber::OnDisable() {
    EventManager::StopListening(GameEventType::LEVEL_DID_LOAD,
                                EventListener::Of<&LevelNumber::UpdateText>(this));
}

void LevelNumber::UpdateText(const Tavrel::EventArg& /*data*/) {
    if (Engine::Text* text = _text.Get()) {
        // A sum of 4 is shown as 5, so the prefix "Level " gives "Level 5".
        const int32_t shown = Tavrel::CountMath::WrappingAdd(Saves::Saves::LevelCompleteSum().Value(), 1);
        text->SetText(fmt::format("{}{}", _preTitle, shown));
    }
}

void LevelNumber::EnableText(const Tavrel::EventArg& /*data*/) {
    if (Engine::Text* text = _text.Get()) {
        text->GetGameObject().SetActive(true);
    }
}

void LevelNumber::DisableText(const Tavrel::EventArg& /*data*/) {
    if (Engine::Text* text = _text.Get()) {
        text->GetGameObject().SetActive(false);
    }
}

} // namespace Modules::UI

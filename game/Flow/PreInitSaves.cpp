/*
 * Recomputes the stored forward speed from the win count at each level load, subscribed only
 * between enabling and disabling.
 */
#include "game/Flow/PreInitSaves.h"

#include "game/Flow/GameConfig.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {

void PreInitSaves::OnEnable() {
    EventManager::StartListening(GameEventType::LEVEL_DID_LOAD,
                                 EventListener::Of<&PreInitSaves::OnLevelDidLoad>(this));
}

void PreInitSaves::OnDisable() {
    EventManager::StopListening(GameEventType::LEVEL_DID_LOAD,
                                EventListener::Of<&PreInitSaves::OnLevelDidLoad>(this));
}

void PreInitSaves::OnLevelDidLoad(const EventArg& /*data*/) {
    using Modules::Saves::Saves;
    // Stored before the event goes out, so a listener that rereads the speed on UPDATE_CONSTANTS
    // gets this level's value.
    Saves::MoveSpeedZ().SetValue(
        GameConfig::SpeedZ().Evaluate(static_cast<float>(Saves::LevelCompleteSum().Value())));
    EventManager::EmitEvent(GameEventType::UPDATE_CONSTANTS);
}

} // namespace Tavrel

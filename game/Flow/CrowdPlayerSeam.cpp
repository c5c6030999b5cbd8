/*
 * Keeps its own crowd reference only when InitCrowdPlayer finds no game manager; CrowdPlayer asks
 * the manager's static first and falls back to that reference.
 */
#include "game/Flow/CrowdPlayerSeam.h"

#include "game/Crowd/Crowd.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/Saves.h"

#include <cstdint>

namespace Tavrel {

Engine::Ref<Crowd> CrowdPlayerSeam::_crowdPlayer;

void CrowdPlayerSeam::InitCrowdPlayer(Crowd& crowd) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->InitCrowdPlayer(crowd);
        return;
    }
    _crowdPlayer = Engine::Ref<Crowd>(&crowd);
    const int32_t level = Modules::Saves::Saves::LevelUpgradeHumans().Value();
    // Unsigned subtraction wraps instead of overflowing; level 3 asks for two members.
    crowd.AddHumanBatch(static_cast<int32_t>(static_cast<uint32_t>(level) - 1u));
}

Crowd* CrowdPlayerSeam::CrowdPlayer() {
    if (Crowd* crowd = GameManager::CrowdPlayer()) {
        return crowd;
    }
    return _crowdPlayer.Get();
}

} // namespace Tavrel

#pragma once
// CrowdPlayerSeam: where the level generator hands over the player's new crowd and where the
// level reads it back. With a game manager both calls go to it (GameManager::InitCrowdPlayer and
// CrowdPlayer); without one (a level on its own, as in the level's tests) the seam does the same
// itself: it remembers the crowd as the player's and asks it for LevelUpgradeHumans − 1 starting
// members as a batch. Main thread only.
#include "engine/core/Ref.h"

namespace Tavrel {

class Crowd;

class CrowdPlayerSeam {
public:
    /// Remembers `crowd` as the player's and adds the starting members (upgrade level − 1).
    static void InitCrowdPlayer(Crowd& crowd);
    /// The player's crowd of the current level, or nullptr.
    static Crowd* CrowdPlayer();

private:
    static Engine::Ref<Crowd> _crowdPlayer;
};

} // namespace Tavrel

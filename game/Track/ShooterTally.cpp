/*
 * Keeps counts for arrows and towers in a component found among an object's ancestors;
 * TowerStarted hands out the index by which TowerHit counts.
 */
#include "game/Track/ShooterTally.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace Tavrel {

ShooterTally* ShooterTally::Of(const Engine::GameObject& object) {
    return object.GetComponentInParent<ShooterTally>(true);
}

int ShooterTally::TowerStarted(std::string name, int startHealth) {
    _towers.push_back(Tower{std::move(name), startHealth, 0});
    return static_cast<int>(_towers.size()) - 1;
}

void ShooterTally::TowerHit(int index) {
    // An index outside the list is ignored.
    if (index >= 0 && index < static_cast<int>(_towers.size())) {
        ++_towers[static_cast<size_t>(index)].hits;
    }
}

// Indices handed out earlier no longer name their towers after this; numbering restarts at 0.
void ShooterTally::Clear() {
    _arrowsShot = 0;
    _arrowsHit = 0;
    _arrowsKilled = 0;
    _towers.clear();
}

} // namespace Tavrel

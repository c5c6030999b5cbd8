/*
 * Counts hazard victims by kind, with player members apart from the rest. Record is the entry
 * point: the member accepts its cause first, then the ledger above the hazard counts it and tells
 * the listeners.
 */
#include "game/Track/HazardLosses.h"

#include "engine/core/GameObject.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"

#include <algorithm>

namespace Tavrel {

HazardLosses* HazardLosses::Of(const Engine::GameObject& object) {
    return object.GetComponentInParent<HazardLosses>(true);
}

bool HazardLosses::Record(Human& member, std::string_view kind, const Engine::GameObject& hazard) {
    if (!member.NoteLostTo(kind)) {
        return false;
    }
    // The search starts from the hazard, because the ledger belongs to the track and not to the
    // crowd.
    if (HazardLosses* ledger = Of(hazard)) {
        const bool player = member.GetGameObject().GetLayer() == CrowdLayers::Player();
        ledger->Count(player, kind);
        if (player) {
            // Counting comes first, so a listener that reads the totals finds this member
            // included.
            ledger->OnPlayerLoss.Invoke(member, kind);
        }
    }
    return true;
}

void HazardLosses::Count(bool player, std::string_view kind) {
    auto found =
        std::find_if(_kinds.begin(), _kinds.end(), [&](const Kind& entry) { return entry.name == kind; });
    if (found == _kinds.end()) {
        _kinds.push_back(Kind{std::string(kind), 0, 0});
        // The push may reallocate the vector, so the iterator is taken anew.
        found = _kinds.end() - 1;
    }
    ++(player ? found->player : found->other);
}

int HazardLosses::PlayerLosses(std::string_view kind) const {
    for (const Kind& entry : _kinds) {
        if (entry.name == kind) {
            return entry.player;
        }
    }
    return 0;
}

int HazardLosses::PlayerTotal() const {
    int total = 0;
    for (const Kind& entry : _kinds) {
        total += entry.player;
    }
    return total;
}

} // namespace Tavrel

/*
 * Starts an enemy crowd's shooters when a player-layer collider enters the volume. OnTriggerEnter
 * runs a chain of guards and switches the collider off only after StartAttack, so an entry that
 * fails a guard leaves the trigger armed for a later one.
 */
#include "game/Track/ShooterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"

namespace Tavrel {

void ShooterTrigger::Awake() {
    _crowdWasSet = _crowd.Get() != nullptr;
}

void ShooterTrigger::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* coll = _coll.Get();
    if (coll == nullptr || !coll->IsEnabled() || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    Crowd* enemy = _crowd.Get();
    if (enemy == nullptr) {
        // The flag from Awake separates a reference that was empty from the start from one whose
        // crowd has since been destroyed; the first gets a single warning, the second stays
        // silent.
        if (!_warnedNoCrowd && !_crowdWasSet) {
            _warnedNoCrowd = true;
            Engine::Log::Warning("{} on '{}': _crowd is not set; it starts no shooters", TriggerName(),
                                 GetGameObject().GetName());
        }
        return;
    }
    Crowd* crowdAttak = other.GetGameObject().GetComponentInParent<Crowd>(true);
    if (crowdAttak == nullptr) {
        return;
    }
    StartAttack(*enemy, *crowdAttak);
    coll->SetEnabled(false);
}

void ShooterTrigger::CheckData(Engine::DataCheck& check) const {
    if (_coll.Get() == nullptr) {
        check.Warning("_coll", "the trigger volume it listens to", "none (it never fires)");
    }
    if (_crowd.Get() == nullptr) {
        check.Warning("_crowd", "the enemy crowd whose shooters it starts", "none (it never fires)");
    }
}

} // namespace Tavrel

/*
 * Makes the level's win a boss win at start, then opens the fight when the crowd reaches the
 * trigger. The collider's enabled flag doubles as the once-only latch.
 */
#include "game/Finale/BossFight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void BossFight::Reflect(Engine::TypeBuilder<BossFight>& type) {
    ReflectTile(type);
    type.Field("_coll", &BossFight::_coll);
}

void BossFight::Start() {
    GameManager::SetWinType(TypeWin::BOSS);
}

void BossFight::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* coll = _coll.Get();
    if (coll == nullptr || !coll->IsEnabled() || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    // Switched off before the event, so an entry during its handling cannot start a second fight.
    coll->SetEnabled(false);
    EventManager::EmitEvent(GameEventType::START_BOSS_FIGHT);
}

} // namespace Tavrel

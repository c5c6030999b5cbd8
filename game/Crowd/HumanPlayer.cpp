/*
 * Turns the physics contacts of a player member into the start of a fight and into deaths. The
 * layer of the touched object picks the path: an enemy member, or the volume ahead of an enemy
 * crowd. Both paths read stateFight, so a contact announces the fight only while that flag is
 * unset, and both emit the event before telling the player's crowd.
 */
#include "game/Crowd/HumanPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/HumanReflect.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/HazardLosses.h"

namespace Tavrel {

void HumanPlayer::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject& other = collision.GetGameObject();
    const int layer = other.GetLayer();
    if (layer == CrowdLayers::Enemy() && !MarkForDestroy()) {
        Human* enemy = HumanOn(other);
        // A member already marked to die is traded once only.
        if (enemy == nullptr || enemy->MarkForDestroy()) {
            return;
        }
        Crowd* crowd = GetCrowd();
        if (!stateFight) {
            Crowd* enemyCrowd = enemy->GetCrowd();
            if (crowd != nullptr && enemyCrowd != nullptr) {
                const Engine::Vector3 own = crowd->GetTransform().GetPosition();
                const Engine::Vector3 opposite = enemyCrowd->GetTransform().GetPosition();
                // With the crowds at z 10 and 30, a moving enemy gives z 20, a standing one z 30.
                const Engine::Vector3 point = enemy->IsMove() ? own + (opposite - own) * 0.5f : opposite;
                EventManager::EmitEvent(GameEventType::FIRST_CONTACT_WITH_ENEMY, EventArg(point));
                // Only the player's crowd is told here; the enemy member's own collision handler
                // brings in its crowd.
                crowd->OnFirstContactWithEnemy();
            }
        }
        // The banner carrier does not trade itself while others remain.
        if (ILead() && crowd != nullptr && crowd->CountHuman() > 1) {
            // The fight was started above, so the carrier's touch still opens it; with a count of
            // 1 the carrier trades too.
            return;
        }
        enemy->KillFight();
        // The enemy is still read after its KillFight, so that call must not free it at once.
        if (enemy->OppositKill()) {
            const std::string_view loss = enemy->OppositKillLoss();
            if (!loss.empty()) {
                HazardLosses::Record(*this, loss, enemy->GetGameObject());
            }
            KillFight();
        }
        return;
    }
    // Must stay ahead of the next branch, which tests the same layer without stateFight and would
    // announce the fight again.
    if (layer == CrowdLayers::OnlyPlayerCrowd() && stateFight) {
        // The fight began at a member's touch: the volume must not wall the rest of it off.
        other.SetActive(false);
        return;
    }
    if (layer == CrowdLayers::OnlyPlayerCrowd()) {
        Crowd* enemyCrowd = other.GetComponentInParent<Crowd>();
        Crowd* crowd = GetCrowd();
        if (enemyCrowd == nullptr || crowd == nullptr) {
            // Returning before SetActive leaves the volume on, so a later contact can still start
            // the fight.
            Engine::Log::Error("Not find enemyCrowd");
            return;
        }
        other.SetActive(false); // the volume fires once
        enemyCrowd->OnFirstContactWithEnemy();
        const Engine::Vector3 own = crowd->GetTransform().GetPosition();
        const Engine::Vector3 opposite = enemyCrowd->GetTransform().GetPosition();
        const Engine::Vector3 point = enemyCrowd->FormationOnStart() == TypeFormationOnCreate::TOWER
                                          ? opposite
                                          : own + (opposite - own) * 0.5f;
        EventManager::EmitEvent(GameEventType::FIRST_CONTACT_WITH_ENEMY, EventArg(point));
        crowd->OnFirstContactWithEnemy();
    }
}

void HumanPlayer::Reflect(Engine::TypeBuilder<HumanPlayer>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel

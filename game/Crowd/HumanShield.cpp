/*
 * Handles the contacts of a shield member, whose touch with a live enemy costs both sides one
 * member. The contact handler works out a meeting point and StartFight announces it, then passes
 * the fight on to the host crowd, reached through AttachedCrowd, and to the member's own crowd.
 * The stateFight flag holds back only that opening, not the kills.
 */
#include "game/Crowd/HumanShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/AttachedCrowd.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/HumanReflect.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void HumanShield::StartFight(const Engine::Vector3& point) {
    EventManager::EmitEvent(GameEventType::FIRST_CONTACT_WITH_ENEMY, EventArg(point));
    // The search for AttachedCrowd starts at the member's parent object. With no parent, no such
    // component or no host, the own crowd is still put into the fight.
    const Engine::Transform* parent = GetTransform().GetParent();
    if (parent != nullptr) {
        if (const AttachedCrowd* attached =
                parent->GetGameObject().GetComponentInChildren<AttachedCrowd>(true)) {
            if (Crowd* host = attached->CrowdHost()) {
                host->OnFirstContactWithEnemy();
            }
        }
    }
    if (Crowd* crowd = GetCrowd()) {
        crowd->OnFirstContactWithEnemy();
    }
}

void HumanShield::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject& other = collision.GetGameObject();
    const int layer = other.GetLayer();
    if (layer == CrowdLayers::Enemy() && !MarkForDestroy()) {
        Human* enemy = HumanOn(other);
        if (enemy == nullptr || enemy->MarkForDestroy()) {
            return;
        }
        // The point lies between the two members, not between their crowds: x 2 and x 4 give 3. It
        // is read before either of them is killed.
        const Engine::Vector3 own = GetTransform().GetPosition();
        const Engine::Vector3 point = own + (enemy->GetTransform().GetPosition() - own) * 0.5f;
        enemy->KillFight();
        // StartFight needs this member's parent and crowd, so it runs before the member's own
        // KillFight.
        if (!stateFight) {
            StartFight(point);
        }
        KillFight(); // a shield member always trades itself
        return;
    }
    if (layer == CrowdLayers::OnlyPlayerCrowd() && !stateFight) {
        Crowd* enemyCrowd = other.GetComponentInParent<Crowd>();
        Crowd* crowd = GetCrowd();
        if (enemyCrowd == nullptr || crowd == nullptr) {
            Engine::Log::Error("Not find enemyCrowd");
            return;
        }
        other.SetActive(false);
        enemyCrowd->OnFirstContactWithEnemy();
        const Engine::Vector3 own = crowd->GetTransform().GetPosition();
        // Midway whatever the enemy formation: crowds at z 0 and z 12 meet at z 6.
        StartFight(own + (enemyCrowd->GetTransform().GetPosition() - own) * 0.5f);
    }
}

void HumanShield::Reflect(Engine::TypeBuilder<HumanShield>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel

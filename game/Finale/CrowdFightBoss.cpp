/*
 * Sends the player's crowd at the boss. Init places the shared fight point and starts MoveCrowd,
 * which aims the members at it and then walks the crowd's anchor to its stopping place in physics
 * steps. The crowd is looked up afresh on each step because it can be destroyed while the
 * coroutine is suspended.
 */
#include "game/Finale/CrowdFightBoss.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/PointFight.h"

namespace Tavrel {

void CrowdFightBoss::Reflect(Engine::TypeBuilder<CrowdFightBoss>& type) {
    type.Field("_offsetOppositeCrowd", &CrowdFightBoss::_offsetOppositeCrowd)
        .Field("_offsetPointFight", &CrowdFightBoss::_offsetPointFight)
        .Field("_speedMove", &CrowdFightBoss::_speedMove)
        .Range(0.0f, 100.0f)
        .Field("_coeffForceToBoss", &CrowdFightBoss::_coeffForceToBoss)
        .Range(0.0f, 100.0f);
}

void CrowdFightBoss::Init(Crowd* oppositeCrowd) {
    if (_didInit) {
        return;
    }
    // Set before the lookups, so a later call does nothing even if no fight point or boss was
    // found.
    _didInit = true;
    _oppositeCrowd = Engine::Ref<Crowd>(oppositeCrowd);
    if (PointFight* point = PointFight::Instance()) {
        if (const Human* boss = GetGameObject().GetComponentInChildren<Human>(true)) {
            point->GetTransform().SetPosition(boss->GetTransform().GetPosition() + _offsetPointFight);
        }
    }
    StartRoutine(MoveCrowd());
}

Engine::Routine CrowdFightBoss::MoveCrowd() {
    co_await Engine::WaitForEndOfFrame();
    // Worked out once, so later movement of this object does not shift the destination.
    const Engine::Vector3 target = GetTransform().GetPosition() + _offsetOppositeCrowd;
    if (const Crowd* crowd = _oppositeCrowd.Get()) {
        PointFight* point = PointFight::Instance();
        for (const Engine::Ref<Human>& ref : crowd->Humans()) {
            if (Human* member = ref.Get(); member != nullptr && point != nullptr) {
                member->SetTargetFightPoint(&point->GetTransform(), _coeffForceToBoss);
            }
        }
    }
    while (Crowd* crowd = _oppositeCrowd.Get()) {
        Engine::Transform& anchor = crowd->GetTransform();
        const Engine::Vector3 position = anchor.GetPosition();
        // Exact equality relies on MoveTowards landing on the target itself in its last step.
        if (position == target) {
            break;
        }
        if (const PointFight* point = PointFight::Instance()) {
            const Engine::Vector3 look = point->GetTransform().GetPosition();
            for (const Engine::Ref<Human>& ref : crowd->Humans()) {
                if (Human* member = ref.Get()) {
                    Engine::Transform& body = member->GetTransform();
                    const Engine::Vector3 at = body.GetPosition();
                    // Height is left out so that bodies only turn about the vertical. A member
                    // within 0.001 units of the point has no usable direction and keeps its
                    // facing.
                    if (Engine::VectorMath::SqrMagnitude(
                            Engine::Vector3(look.x - at.x, 0.0f, look.z - at.z)) > 1e-6f) {
                        body.LookAt(Engine::Vector3(look.x, at.y, look.z));
                    }
                }
            }
        }
        // At speed 4 with a 0.02 s physics step the anchor moves 0.08 units, so a 3-unit walk
        // takes 38 steps.
        anchor.SetPosition(
            Engine::VectorMath::MoveTowards(position, target, _speedMove * Engine::Time::FixedDeltaTime()));
        co_await Engine::WaitForFixedUpdate();
    }
}

} // namespace Tavrel

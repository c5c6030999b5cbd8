#pragma once
// The designer fields of a shooter, for the Reflect of archers and towers (with the member
// fields). Include from sources only.
#include "game/Crowd/HumanReflect.h"
#include "game/Track/Arrow.h"
#include "game/Track/HumanEnemyShooter.h"

namespace Tavrel {

template <typename T>
void HumanEnemyShooter::ReflectShooter(Engine::TypeBuilder<T>& type) {
    ReflectHuman(type);
    type.Field("_prefArrow", &HumanEnemyShooter::_prefArrow)
        .Field("_delayAttack", &HumanEnemyShooter::_delayAttack)
        .Range(0.05f, 60.0f)
        .Field("_countAttack", &HumanEnemyShooter::_countAttack)
        .Range(0, 100);
}

} // namespace Tavrel

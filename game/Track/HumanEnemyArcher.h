#pragma once
// HumanEnemyArcher: a member of an archer crowd, a shooter whose arrows leave half a unit above
// its feet (see HumanEnemyShooter).
#include "engine/core/TypeBuilder.h"
#include "game/Track/HumanEnemyShooter.h"

namespace Tavrel {

class HumanEnemyArcher final : public HumanEnemyShooter {
public:
    static void Reflect(Engine::TypeBuilder<HumanEnemyArcher>& type);
};

} // namespace Tavrel

/*
 * Exposes the archer's fields through the shared ReflectShooter, adding none.
 */
#include "game/Track/HumanEnemyArcher.h"

#include "game/Track/ShooterReflect.h"

namespace Tavrel {

void HumanEnemyArcher::Reflect(Engine::TypeBuilder<HumanEnemyArcher>& type) {
    ReflectShooter(type);
}

} // namespace Tavrel

/*
 * Reflects a boss through ReflectHuman, adding no fields of its own.
 */
#include "game/Finale/Boss.h"

#include "game/Crowd/HumanReflect.h"

namespace Tavrel {

void Boss::Reflect(Engine::TypeBuilder<Boss>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel

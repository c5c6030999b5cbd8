/*
 * Keeps the crowd given to InitArcherAttak as a reference that CrowdAttak reads back, and reflects
 * the shared human fields.
 */
#include "game/Track/HumanEnemyArcher.h"

#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanReflect.h"

namespace Tavrel {

Crowd* HumanEnemyArcher::CrowdAttak() const {
    return _crowdAttak.Get();
}

void HumanEnemyArcher::InitArcherAttak(Crowd* crowdAttak) {
    _crowdAttak = Engine::Ref<Crowd>(crowdAttak);
}

void HumanEnemyArcher::Reflect(Engine::TypeBuilder<HumanEnemyArcher>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel

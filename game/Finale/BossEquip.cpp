/*
 * Binds the equipment record's two fields to their data names and registers the type so that
 * assets can be read into it.
 */
#include "game/Finale/BossEquip.h"

#include "engine/anim/AnimatorLibrary.h"
#include "engine/assets/ReflectedData.h"

namespace Tavrel {

void BossEquip::Reflect(Engine::TypeBuilder<BossEquip>& type) {
    type.Field("equipments", &BossEquip::equipments).Field("animator", &BossEquip::animator);
}

void BossEquip::Register(Engine::AssetDatabase& assets) {
    Engine::RegisterReflectedData<BossEquip>(assets, "BossEquip");
}

} // namespace Tavrel

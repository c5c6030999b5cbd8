#include "game/Finale/FinaleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Finale/Boss.h"
#include "game/Finale/BossAnimator.h"
#include "game/Finale/BossDemo.h"
#include "game/Finale/BossEquip.h"
#include "game/Finale/BossEquipment.h"
#include "game/Finale/BossFight.h"
#include "game/Finale/BossPreFight.h"
#include "game/Finale/CrowdFightBoss.h"
#include "game/Finale/HpPanel.h"
#include "game/Finale/TriggerAnimationFight.h"
#include "game/Finale/TriggerPrepareFightFithBoss.h"

namespace Tavrel {

void RegisterFinaleTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Boss>("Boss");
    TypeRegistry::RegisterComponent<BossEquipment>("BossEquipment");
    TypeRegistry::RegisterComponent<BossAnimator>("BossAnimator");
    TypeRegistry::RegisterComponent<HpPanel>("HpPanel");
    TypeRegistry::RegisterComponent<CrowdFightBoss>("CrowdFightBoss");
    TypeRegistry::RegisterComponent<BossFight>("BossFight");
    TypeRegistry::RegisterComponent<BossPreFight>("BossPreFight");
    TypeRegistry::RegisterComponent<TriggerPrepareFightFithBoss>("TriggerPrepareFightFithBoss");
    TypeRegistry::RegisterComponent<TriggerAnimationFight>("TriggerAnimationFight");
    TypeRegistry::RegisterComponent<BossDemo>("BossDemo");
}

void RegisterFinaleData(Engine::AssetDatabase& assets) {
    BossEquip::Register(assets);
}

} // namespace Tavrel

/*
 * Enters the finale's classes in the engine's type registry under string names, and its boss
 * equipment data with the asset database. Components and sequence steps go through different
 * registry calls, because a step is not a component but an ISequence held in a player's list. The
 * two functions are separate since only the data needs an AssetDatabase. The long include list is
 * needed because the registry templates are instantiated here with each concrete class.
 */
#include "game/Finale/FinaleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Finale/BaseSequence.h"
#include "game/Finale/BaseWinSequence.h"
#include "game/Finale/Boss.h"
#include "game/Finale/BossAnimator.h"
#include "game/Finale/BossDemo.h"
#include "game/Finale/BossEquip.h"
#include "game/Finale/BossEquipment.h"
#include "game/Finale/BossFight.h"
#include "game/Finale/BossPreFight.h"
#include "game/Finale/CrowdFightBoss.h"
#include "game/Finale/DestroySceneObject.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/FadeAlphaCanvasGroup.h"
#include "game/Finale/FadeAlphaUiImage.h"
#include "game/Finale/FadeTextColor.h"
#include "game/Finale/Finish.h"
#include "game/Finale/HpPanel.h"
#include "game/Finale/LoadScene.h"
#include "game/Finale/LoadSceneAsync.h"
#include "game/Finale/OpenPanel.h"
#include "game/Finale/ParticleSystemGoal_FX.h"
#include "game/Finale/PointLookCameraStairs.h"
#include "game/Finale/ScaleRectTransform.h"
#include "game/Finale/SetActiveObject.h"
#include "game/Finale/StairDemo.h"
#include "game/Finale/StairStep.h"
#include "game/Finale/TriggerAnimationFight.h"
#include "game/Finale/TriggerPrepareFightFithBoss.h"
#include "game/Finale/UnLoadSceneAsync.h"
#include "game/Finale/WaitForSecond.h"
#include "game/Finale/WaitForSecondFloat.h"
#include "game/Finale/WaitOneFrame.h"
#include "game/UI/ParticleSystemGoal_FX.h"

namespace Tavrel {

// Each name repeats its class name letter for letter, odd spellings included, except the
// namespaced coin burst. The compiler does not compare the string with the class, so renaming a
// class leaves its registered name as it was until the string is edited too.
void RegisterFinaleTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Boss>("Boss");
    TypeRegistry::RegisterComponent<EndPyramid>("EndPyramid");
    TypeRegistry::RegisterComponent<StairStep>("StairStep");
    TypeRegistry::RegisterComponent<PointLookCameraStairs>("PointLookCameraStairs");
    TypeRegistry::RegisterComponent<Finish>("Finish");
    TypeRegistry::RegisterComponent<StairDemo>("StairDemo");
    TypeRegistry::RegisterComponent<BossEquipment>("BossEquipment");
    TypeRegistry::RegisterComponent<BossAnimator>("BossAnimator");
    TypeRegistry::RegisterComponent<HpPanel>("HpPanel");
    TypeRegistry::RegisterComponent<CrowdFightBoss>("CrowdFightBoss");
    TypeRegistry::RegisterComponent<BossFight>("BossFight");
    TypeRegistry::RegisterComponent<BossPreFight>("BossPreFight");
    TypeRegistry::RegisterComponent<TriggerPrepareFightFithBoss>("TriggerPrepareFightFithBoss");
    TypeRegistry::RegisterComponent<TriggerAnimationFight>("TriggerAnimationFight");
    TypeRegistry::RegisterComponent<BossDemo>("BossDemo");

    // Coin bursts that fly their coins into the level's coin counter, or into the coin panel
    // opened last (the interface variant, named by its namespace).
    TypeRegistry::RegisterComponent<ParticleSystemGoal_FX>("ParticleSystemGoal_FX");
    // Two classes are called ParticleSystemGoal_FX, one of them in Modules::UI. The qualified
    // string keeps their registered names distinct; with the short name both would claim the same
    // entry.
    TypeRegistry::RegisterComponent<Modules::UI::ParticleSystemGoal_FX>("Modules.UI.ParticleSystemGoal_FX");

    // Scripted presentations: the players and the steps their lists may hold.
    TypeRegistry::RegisterComponent<BaseSequence>("BaseSequence");
    TypeRegistry::RegisterComponent<BaseWinSequence>("BaseWinSequence");
    // The second template argument ties each step to the ISequence interface, whose Do and
    // CheckData the steps override. A new kind of step needs its header included above and a line
    // here with the same base.
    TypeRegistry::Register<WaitForSecond, ISequence>("WaitForSecond");
    TypeRegistry::Register<WaitForSecondFloat, ISequence>("WaitForSecondFloat");
    TypeRegistry::Register<WaitOneFrame, ISequence>("WaitOneFrame");
    TypeRegistry::Register<FadeAlphaCanvasGroup, ISequence>("FadeAlphaCanvasGroup");
    TypeRegistry::Register<FadeAlphaUiImage, ISequence>("FadeAlphaUiImage");
    TypeRegistry::Register<FadeTextColor, ISequence>("FadeTextColor");
    TypeRegistry::Register<ScaleRectTransform, ISequence>("ScaleRectTransform");
    TypeRegistry::Register<SetActiveObject, ISequence>("SetActiveObject");
    TypeRegistry::Register<DestroySceneObject, ISequence>("DestroySceneObject");
    TypeRegistry::Register<OpenPanel, ISequence>("OpenPanel");
    TypeRegistry::Register<LoadScene, ISequence>("LoadScene");
    TypeRegistry::Register<LoadSceneAsync, ISequence>("LoadSceneAsync");
    TypeRegistry::Register<UnLoadSceneAsync, ISequence>("UnLoadSceneAsync");
}

// Passes the database on to BossEquip, which does its own registration, so the details of that
// data type stay with the class. The type registry is not touched directly here.
void RegisterFinaleData(Engine::AssetDatabase& assets) {
    BossEquip::Register(assets);
}

} // namespace Tavrel

#pragma once
// BossEquip: one equipment set of the boss, a designer data asset (`"type": "BossEquip"`,
// data:boss/<set>): for every equipment slot of the boss (its RandomizerObjects, in hierarchy
// order) the index of the piece to show, and the animation controller that goes with the set (its
// "Fight" clip calls Boss::HitEvent at the blow).
#include "engine/anim/AnimatorController.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <vector>

namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

class BossEquip : public Engine::DataAsset {
public:
    std::vector<int> equipments;
    std::shared_ptr<const Engine::AnimatorController> animator;

    static void Reflect(Engine::TypeBuilder<BossEquip>& type);
    /// Registers the record with `assets` under "BossEquip".
    static void Register(Engine::AssetDatabase& assets);
};

} // namespace Tavrel

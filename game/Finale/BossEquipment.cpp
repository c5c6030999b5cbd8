/*
 * Chooses an equipment set and puts it on the boss. GenerateRandomEquipments draws an index and
 * saves it, then LoadEqupments reads it back, validates it and applies the set, so the saved value
 * is all that passes between them. Each can call the other, and the test for at least one live set
 * in both is what keeps that from looping.
 */
#include "game/Finale/BossEquipment.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Finale/BossEquip.h"
#include "game/Flow/RandomizerObjects.h"
#include "game/Foundation/Saves.h"

#include <algorithm>

namespace Tavrel {

using Modules::Saves::Saves;

void BossEquipment::Reflect(Engine::TypeBuilder<BossEquipment>& type) {
    type.Field("_equipData", &BossEquipment::_equipData).Field("_anim", &BossEquipment::_anim);
}

void BossEquipment::GenerateRandomEquipments() {
    const int count = CountSets();
    // A list whose entries all fail to resolve is treated like an empty one. The saved index is
    // left as it was.
    if (count == 0 ||
        std::none_of(_equipData.begin(), _equipData.end(),
                     [](const Engine::DataRef<BossEquip>& set) { return set.Get() != nullptr; })) {
        Engine::Log::Warning("BossEquipment '{}': _equipData is empty; the boss wears no equipment",
                             GetName());
        _selectIndex = -1;
        FindSlots();
        for (const Engine::Ref<RandomizerObjects>& slot : randomizersEquip) {
            if (RandomizerObjects* randomizer = slot.Get()) {
                randomizer->ApplayEquipment(-1);
            }
        }
        return;
    }
    // The draw may land on an unresolved entry; LoadEqupments then redraws among the live ones.
    Saves::LastBossDataEquip().SetValue(Engine::Random::Range(0, count));
    LoadEqupments();
}

void BossEquipment::FindSlots() {
    const Engine::Transform* root = &GetTransform();
    // Stops early when the hierarchy is shallow: with one parent that parent is the root, with
    // none this object is.
    for (int up = 0; up < 2 && root->GetParent() != nullptr; ++up) {
        root = root->GetParent();
    }
    std::vector<RandomizerObjects*> found;
    root->GetGameObject().GetComponentsInChildren<RandomizerObjects>(found, true);
    randomizersEquip.assign(found.begin(), found.end());
}

void BossEquipment::LoadEqupments() {
    int index = Saves::LastBossDataEquip().Value();
    if (index < 0 || index >= CountSets() || _equipData[static_cast<size_t>(index)].Get() == nullptr) {
        // Holds indices, not sets: with entries 0 and 2 live it is {0, 2}, and a draw of 1 picks
        // set 2.
        std::vector<int> live;
        for (int i = 0; i < CountSets(); ++i) {
            if (_equipData[static_cast<size_t>(i)].Get() != nullptr) {
                live.push_back(i);
            }
        }
        if (live.empty()) {
            GenerateRandomEquipments(); // the warning and a bare boss
            return;
        }
        Engine::Log::Warning(
            "BossEquipment '{}': the saved LAST_BOSS_DATA_EQUIPMENTS {} is not a set of _equipData "
            "({} entries); drawing a new set",
            GetName(), index, CountSets());
        index = live[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(live.size())))];
        // Saved so that the next load finds a valid index and shows the same set.
        Saves::LastBossDataEquip().SetValue(index);
    }
    _selectIndex = index;
    const BossEquip& set = *_equipData[static_cast<size_t>(index)].Get();
    FindSlots();
    if (set.equipments.size() < randomizersEquip.size()) {
        Engine::Log::Warning(
            "BossEquipment '{}': {} equipments has {} entries for {} slots; the other slots stay empty",
            GetName(), set.Id().ToString(), set.equipments.size(), randomizersEquip.size());
    }
    for (size_t i = 0; i < randomizersEquip.size(); ++i) {
        if (RandomizerObjects* randomizer = randomizersEquip[i].Get()) {
            // With 3 entries for 5 slots, slots 3 and 4 get -1; entries beyond the last slot are
            // ignored.
            randomizer->ApplayEquipment(i < set.equipments.size() ? set.equipments[i] : -1);
        }
    }
    // A set without a controller leaves the animator's present one in place.
    if (Engine::Animator* anim = _anim.Get(); anim != nullptr && set.animator != nullptr) {
        anim->SetController(set.animator);
    }
}

} // namespace Tavrel

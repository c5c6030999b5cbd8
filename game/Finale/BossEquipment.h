#pragma once
// BossEquipment: dresses the boss in one of its equipment sets (`_equipData`, BossEquip assets).
// The set's index is persisted (LastBossDataEquip), so a retry of a lost fight shows the same
// boss; a fresh boss draws a new one.
//
// The equipment slots are the RandomizerObjects among the descendants of this component's
// grandparent (the boss's own object when the component sits on a child of a child of it), in
// hierarchy order; slot i shows piece `equipments[i]` of the chosen set. The boss's animator
// takes the set's controller.
//
// Bad data is logged with the object and field and never crashes: no sets leaves the boss bare;
// a saved index outside the sets is drawn anew; a set with fewer entries than there are slots
// leaves the remaining slots empty. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Engine {
class Animator;
}

namespace Tavrel {

class BossEquip;
class RandomizerObjects;

class BossEquipment final : public Engine::Component {
public:
    /// Draws a set uniformly, stores its index in LastBossDataEquip, then LoadEqupments.
    void GenerateRandomEquipments();
    /// Shows the set of LastBossDataEquip on the slots and gives the animator its controller.
    void LoadEqupments();
    /// The index of the set shown (-1 before any).
    int SelectIndex() const { return _selectIndex; }
    int CountSets() const { return static_cast<int>(_equipData.size()); }

    static void Reflect(Engine::TypeBuilder<BossEquipment>& type);

private:
    void FindSlots();

    std::vector<Engine::DataRef<BossEquip>> _equipData;
    Engine::Ref<Engine::Animator> _anim;
    std::vector<Engine::Ref<RandomizerObjects>> randomizersEquip;
    int _selectIndex = -1;
};

} // namespace Tavrel

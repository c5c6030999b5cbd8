#pragma once
// RandomizerObjects: shows one of a list of alternative objects (the boss's equipment): applying
// index i deactivates every listed object and activates entry i if it exists. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Tavrel {

class RandomizerObjects final : public Engine::Component {
public:
    /// Remembers `i`, deactivates every live entry, then activates entry `i` if there is one.
    void ApplayEquipment(int i);
    /// Applies a uniformly drawn index of the list and returns it (0 for an empty list).
    int RandomizeEqipment();
    /// The index applied last.
    int SelectIndex() const { return _selectIndex; }

    static void Reflect(Engine::TypeBuilder<RandomizerObjects>& type) {
        type.Field("_available", &RandomizerObjects::_available);
    }

private:
    std::vector<Engine::Ref<Engine::GameObject>> _available;
    int _selectIndex = 0;
};

} // namespace Tavrel

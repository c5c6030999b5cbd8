/*
 * Listens to the completed-level count and switches its own object on, while Start alone may
 * switch it off.
 */
#include "game/UI/ProgressLevelDisabler.h"

#include "engine/core/GameObject.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {

using Modules::Saves::Saves;
using IntListener = Engine::Listener<int32_t>;

void ProgressLevelDisabler::Start() {
    // Subscribed before the object may hide itself, and removed in OnDestroy rather than on
    // disabling, because the hidden object still has to hear the count.
    Saves::LevelCompleteSum().OnChanged.Add(IntListener::Of<&ProgressLevelDisabler::DoEnable>(this));
    _subscribed = true;
    if (Saves::LevelCompleteSum().Value() < _numLevelEnable) {
        GetGameObject().SetActive(false);
    }
}

void ProgressLevelDisabler::OnDestroy() {
    if (_subscribed) {
        Saves::LevelCompleteSum().OnChanged.Remove(IntListener::Of<&ProgressLevelDisabler::DoEnable>(this));
        _subscribed = false;
    }
}

void ProgressLevelDisabler::DoEnable(int32_t numLevel) {
    if (numLevel >= _numLevelEnable && !IsDestroying()) {
        GetGameObject().SetActive(true);
    }
}

} // namespace Tavrel

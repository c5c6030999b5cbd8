/*
 * Ties a one-shot visual effect to a saved upgrade level: enabling subscribes to the value's
 * change event, disabling unsubscribes, and the handler only switches the effect object on.
 */
#include "game/Crowd/PlayerBlinkFX.h"

#include "engine/core/GameObject.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {

void PlayerBlinkFX::Reflect(Engine::TypeBuilder<PlayerBlinkFX>& type) {
    type.Field("_blickFX", &PlayerBlinkFX::_blickFX);
}

void PlayerBlinkFX::SetBlickFX(Engine::GameObject* blickFX) {
    _blickFX = Engine::Ref<Engine::GameObject>(blickFX);
}

void PlayerBlinkFX::OnEnable() {
    Modules::Saves::Saves::LevelUpgradeHumans().OnChanged.Add(
        Engine::Listener<int>::Of<&PlayerBlinkFX::OnLevelUpgradeHumans>(this));
}

void PlayerBlinkFX::OnDisable() {
    // Rebuilds the listener from the same method and object as in OnEnable, so Remove can match
    // it.
    Modules::Saves::Saves::LevelUpgradeHumans().OnChanged.Remove(
        Engine::Listener<int>::Of<&PlayerBlinkFX::OnLevelUpgradeHumans>(this));
}

void PlayerBlinkFX::OnLevelUpgradeHumans(int /*level*/) {
    if (Engine::GameObject* flash = _blickFX.Get()) {
        flash->SetActive(true);
    }
}

} // namespace Tavrel

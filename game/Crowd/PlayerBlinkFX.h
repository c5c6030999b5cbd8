#pragma once
// PlayerBlinkFX: flashes the player's crowd when the start-units upgrade is bought. While enabled
// it listens to the persisted LevelUpgradeHumans; on every change it activates `_blickFX` (a flash
// effect object under the crowd, which plays on activation). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class GameObject;
}

namespace Tavrel {

class PlayerBlinkFX final : public Engine::Component {
public:
    /// Designer value: the flash effect's object.
    void SetBlickFX(Engine::GameObject* blickFX);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<PlayerBlinkFX>& type);

private:
    void OnLevelUpgradeHumans(int level);

    Engine::Ref<Engine::GameObject> _blickFX;
};

} // namespace Tavrel

#pragma once
// BossFight: the arena's tile whose trigger volume (`_coll`, on this object) starts the boss
// fight: the first "PLAYER" collider to enter switches it off and emits "START_BOSS_FIGHT"
// (steering stops, a loss becomes "LOSE_BOSS", labels hide, the health bar shows, the camera takes
// its fight pose). When it first runs it makes the level's win a boss win (WinType BOSS).
// Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/BaseTile.h"

namespace Engine {
class Collider;
}

namespace Tavrel {

class BossFight final : public BaseTile {
public:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<BossFight>& type);

private:
    Engine::Ref<Engine::Collider> _coll;
};

} // namespace Tavrel

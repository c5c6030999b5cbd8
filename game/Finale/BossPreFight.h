#pragma once
// BossPreFight: a trigger volume before the arena (`_coll`, on this object): the first "PLAYER"
// collider to enter makes the boss ready (trigger "Ready" on its animator `_anim`), once.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Animator;
class Collider;
} // namespace Engine

namespace Tavrel {

class BossPreFight final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<BossPreFight>& type);

private:
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<Engine::Animator> _anim;
};

} // namespace Tavrel

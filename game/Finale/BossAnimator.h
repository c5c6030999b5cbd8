#pragma once
// BossAnimator: the boss's animation driver. Each state fires the trigger of the same name on the
// boss's animator ("Idle", "Run", "Dance", "Dead", "Fall"; PreFight fires "Ready"); Attack fires
// "Fight" only when the boss is not fighting already, so repeated attack calls do not restart the
// swing. The "Fight" clip calls Boss::HitEvent at each blow. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/ICanAnimation.h"

#include <string>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Tavrel {

class BossAnimator final : public Engine::Component, public ICanAnimation {
public:
    void Run() override { Fire("Run"); }
    void Idle() override { Fire("Idle"); }
    void Attack() override;
    void Dead() override { Fire("Dead"); }
    void Dance() override { Fire("Dance"); }
    void Fall() override { Fire("Fall"); }
    void PreFight() { Fire("Ready"); }
    const std::string& CurrentStateAnimation() const override { return _currentStateAnimation; }

    static void Reflect(Engine::TypeBuilder<BossAnimator>& type);

private:
    void Fire(std::string_view state);

    Engine::Ref<Engine::Animator> _anim;
    std::string _currentStateAnimation;
};

} // namespace Tavrel

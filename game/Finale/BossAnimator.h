#pragma once
// BossAnimator: the boss's animation driver. Each state fires the trigger of the same name on the
// boss's animator ("Idle", "Run", "Dance", "Dead", "Fall"; PreFight fires "Ready"); Attack fires
// "Fight" only when the boss is not fighting already, so repeated attack calls do not restart the
// swing. The "Fight" clip calls Boss::HitEvent at each blow. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/ICanAnimation.h"
#include "game/Crowd/TypeStateAnimatior.h"

#include <string>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Tavrel {

class BossAnimator final : public Engine::Component, public ICanAnimation {
public:
    void Run() override { Fire(TypeStateAnimatior::RUN); }
    void Idle() override { Fire(TypeStateAnimatior::IDLE); }
    void Attack() override;
    void Dead() override { Fire(TypeStateAnimatior::DEAD); }
    void Dance() override { Fire(TypeStateAnimatior::DANCE); }
    void Fall() override { Fire(TypeStateAnimatior::FALL); }
    void PreFight() { Fire(TypeStateAnimatior::READY); }
    const std::string& CurrentStateAnimation() const override { return _currentStateAnimation; }

    static void Reflect(Engine::TypeBuilder<BossAnimator>& type);

private:
    void Fire(std::string_view state);

    Engine::Ref<Engine::Animator> _anim;
    std::string _currentStateAnimation;
};

} // namespace Tavrel

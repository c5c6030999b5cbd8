#pragma once
// SwatterSite: a swatter whose flap an animation swings. Once started (ObstacleAction) it enables
// `_anim` (an Animator kept disabled until then, so the flap hangs still while armed), waits one
// frame and ends; the animation does the rest. Without `_anim` it does nothing (`--validate-data`
// reports it). The Swatter fields it inherits are not used.
#include "engine/anim/Animator.h"
#include "game/Track/Swatter.h"

namespace Tavrel {

class SwatterSite final : public Swatter {
public:
    Engine::Animator* Anim() const { return _anim.Get(); }
    void SetAnim(Engine::Animator* anim) { _anim = Engine::Ref<Engine::Animator>(anim); }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SwatterSite>& type) {
        ReflectSwatter(type);
        type.Field("_anim", &SwatterSite::_anim);
    }

protected:
    Engine::Routine StartAction() override;

private:
    Engine::Ref<Engine::Animator> _anim;
};

} // namespace Tavrel

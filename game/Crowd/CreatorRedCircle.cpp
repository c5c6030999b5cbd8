/*
 * Ties a crowd's death callback to the animator of a marker spawned next to it. Start subscribes
 * and spawns, DeadCallBack switches the animator on, and OnDestroy unsubscribes.
 */
#include "game/Crowd/CreatorRedCircle.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"

namespace Tavrel {
namespace {

using DeadListener = Engine::Listener<Crowd&>;

} // namespace

void CreatorRedCircle::Reflect(Engine::TypeBuilder<CreatorRedCircle>& type) {
    type.Field("_offsetInstantiate", &CreatorRedCircle::_offsetInstantiate)
        .Field("_pref", &CreatorRedCircle::_pref);
}

void CreatorRedCircle::Start() {
    _host = Engine::Ref<Crowd>(GetComponent<Crowd>());
    if (Crowd* host = _host.Get()) {
        host->DeadCallBack.Add(DeadListener::Of<&CreatorRedCircle::DeadCallBack>(this));
    }
    // Without a template the subscription stays in place, but DeadCallBack then finds no animator
    // and does nothing.
    if (!_pref) {
        return;
    }
    const Engine::Vector3 position = GetTransform().GetPosition() + _offsetInstantiate;
    Engine::GameObject& marker =
        _pref.Instantiate(position, Engine::QUATERNION_IDENTITY, GetTransform().GetParent());
    _marker = Engine::Ref<Engine::GameObject>(&marker);
    _redCircleAnimator = Engine::Ref<Engine::Animator>(marker.GetComponentInChildren<Engine::Animator>(true));
}

void CreatorRedCircle::OnDestroy() {
    if (Crowd* host = _host.Get()) {
        // The listener is bound to this object, so it has to be taken off before the object goes.
        // A crowd that went first leaves a null reference and nothing to undo.
        host->DeadCallBack.Remove(DeadListener::Of<&CreatorRedCircle::DeadCallBack>(this));
    }
}

void CreatorRedCircle::DeadCallBack(Crowd& /*crowd*/) {
    if (Engine::Animator* animator = _redCircleAnimator.Get()) {
        animator->SetEnabled(true);
    }
}

} // namespace Tavrel

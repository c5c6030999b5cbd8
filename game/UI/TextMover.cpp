/*
 * Places a label's visual by a crowd. Start records the crowd and the starting height;
 * UpdatePosition then works from the crowd's leader or, without one, its size. LateUpdate and the
 * wipe-out event both go through UpdatePosition, which does nothing until Start has run.
 */
#include "game/UI/TextMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void TextMover::Start() {
    _crowd = Engine::Ref<Crowd>(GetComponentInParent<Crowd>(true));
    if (const Crowd* crowd = _crowd.Get()) {
        _lastCount = crowd->CountHuman();
    }
    _startOffset = GetTransform().GetLocalPosition();
    _started = true;
    if (!_targetMove && !_warned) {
        _warned = true;
        Engine::Log::Error("TextMover on '{}': no label to move (_targetMove)", GetName());
    }
}

void TextMover::OnEnable() {
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                 EventListener::Of<&TextMover::AllEnemyInCrowdDestroy>(this));
}

void TextMover::OnDisable() {
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                EventListener::Of<&TextMover::AllEnemyInCrowdDestroy>(this));
}

void TextMover::LateUpdate() {
    UpdatePosition();
}

void TextMover::AllEnemyInCrowdDestroy(const EventArg& /*data*/) {
    UpdatePosition();
}

void TextMover::UpdatePosition() {
    const Crowd* crowd = _crowd.Get();
    Engine::Transform* target = _targetMove.Get();
    // The listener is added in OnEnable, so the event can arrive while _startOffset is still zero;
    // _started keeps the visual from being put at height 0 then.
    if (!_started || crowd == nullptr || target == nullptr) {
        return;
    }
    const int count = crowd->CountHuman();
    if (const Human* lead = crowd->Lead()) {
        const Engine::Vector3 leader = lead->GetTransform().GetPosition();
        // With the leader at (3, 5, 40) and a recorded y of 2 the visual goes to (3, 2, 40): the
        // leader's own height is ignored.
        target->SetPosition(Engine::Vector3(leader.x, _startOffset.y, leader.z));
    } else {
        const Engine::Vector3 own = GetTransform().GetPosition();
        // If the curve gives 4 for this count and the own y is 1, the visual stands at y 5.
        target->SetPosition(own +
                            Engine::Vector3(0.0f, _curveAltitude.Evaluate(static_cast<float>(count)), 0.0f));
    }
    _lastCount = count;
}

void TextMover::CheckData(Engine::DataCheck& check) const {
    if (!_targetMove) {
        check.Error("_targetMove", "the label's visual, a child of this object", "none");
    }
}

} // namespace Tavrel

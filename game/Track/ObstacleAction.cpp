#include "game/Track/ObstacleAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Crowd/CrowdLayers.h"

namespace Tavrel {

Engine::Transform* ObstacleAction::AnchorAction() const {
    Engine::GameObject* anchor = _anchorAction.Get();
    return anchor != nullptr ? &anchor->GetTransform() : nullptr;
}

void ObstacleAction::SetAnchorAction(Engine::GameObject* anchor) {
    _anchorAction = Engine::Ref<Engine::GameObject>(anchor);
}

void ObstacleAction::Awake() {
    if (Engine::GameObject* marker = _marker.Get()) {
        marker->SetActive(false);
    }
}

void ObstacleAction::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* sensor = _sensorFirstTouch.Get();
    if (sensor == nullptr || !sensor->IsEnabled() ||
        other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    EmitAction();
}

void ObstacleAction::EmitAction() {
    if (Engine::Collider* sensor = _sensorFirstTouch.Get()) {
        sensor->SetEnabled(false);
    }
    ++_actionsStarted;
    if (_windUp > 0.0f) {
        if (Engine::GameObject* marker = _marker.Get()) {
            marker->SetActive(true);
        }
        StartRoutine(WindUpThenAct());
        return;
    }
    StartRoutine(StartAction());
}

Engine::Routine ObstacleAction::WindUpThenAct() {
    co_await Engine::WaitForSeconds(_windUp);
    if (Engine::GameObject* marker = _marker.Get()) {
        marker->SetActive(false);
    }
    co_await StartAction();
}

float ObstacleAction::FrameTime() {
    return Engine::Time::DeltaTime();
}

} // namespace Tavrel

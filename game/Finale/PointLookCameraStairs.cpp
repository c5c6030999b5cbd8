/*
 * Moves the camera's target point through the stair finale by running a list of member-function
 * actions in order. Init adds following, the first step event adds climbing after it, and a high
 * enough later step swaps both for a glide, which can end by emptying the list. The order matters:
 * Follow stores the position before anything moves the point, and StartFriction takes the glide's
 * movement from the difference to it.
 */
#include "game/Finale/PointLookCameraStairs.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/StairStep.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

PointLookCameraStairs::PointLookCameraStairs(const PointLookCameraStairs& other)
    : Component(other), _beforeOffsetStartFriction(other._beforeOffsetStartFriction),
      _sqrLenghtTrgetMoveForStop(other._sqrLenghtTrgetMoveForStop) {}

void PointLookCameraStairs::Init(Crowd* crowd) {
    _timeFriction = 0.0f;
    _crowd = Engine::Ref<Crowd>(crowd);
    // Follow is appended, not set, so call this once per point: a second call would run it twice a
    // frame.
    _updater.push_back(&PointLookCameraStairs::Follow);
}

void PointLookCameraStairs::OnEnable() {
    EventManager::StartListening(GameEventType::STAIRS_STEP_COLLISION,
                                 EventListener::Of<&PointLookCameraStairs::OnStep>(this));
}

void PointLookCameraStairs::OnDisable() {
    EventManager::StopListening(GameEventType::STAIRS_STEP_COLLISION,
                                EventListener::Of<&PointLookCameraStairs::OnStep>(this));
}

void PointLookCameraStairs::Update() {
    // An action may empty the updater (the glide's start and end): iterate over a copy.
    const std::vector<Action> actions = _updater;
    for (const Action action : actions) {
        (this->*action)();
    }
}

const Crowd* PointLookCameraStairs::Followed() const {
    const Crowd* crowd = _crowd.Get();
    return crowd != nullptr && crowd->CountHuman() > 0 ? crowd : nullptr;
}

void PointLookCameraStairs::Follow() {
    Engine::Transform& transform = GetTransform();
    // Stored before the crowd check, so with nobody to follow the last movement comes out as zero
    // and not as an old value.
    _lastPosition = transform.GetPosition();
    if (const Crowd* crowd = Followed()) {
        const Engine::Vector3 at = crowd->GetTransform().GetPosition();
        transform.SetPosition(Engine::Vector3(at.x, _lastPosition.y, at.z));
    }
}

void PointLookCameraStairs::Climb() {
    if (const Crowd* crowd = Followed()) {
        const Engine::Vector3 at = crowd->GetTransform().GetPosition();
        // Follow has already set x and z, so only the height is new. With 10 units of z covered
        // since the first step it is 6, counted from zero and not from the point's height at that
        // step.
        GetTransform().SetPosition(
            Engine::Vector3(at.x, (at.z - _startPosition.z) * EndPyramid::COEFF_HEIGHT_DIVIATE_LENGHT, at.z));
    }
}

void PointLookCameraStairs::Glide() {
    Engine::Transform& transform = GetTransform();
    // The stored movement is per frame and is scaled by what is left of the friction timer: at
    // 0.25 the point still moves by 75% of it.
    transform.SetPosition(transform.GetPosition() +
                          _targetMove * (1.0f - Engine::Mathf::Clamp(_timeFriction, 0.0f, 1.0f)));
    _timeFriction += Engine::Time::DeltaTime() * COEFF_FRICTION_SCALE;
    if (Engine::VectorMath::SqrMagnitude(_targetMove) < _sqrLenghtTrgetMoveForStop) {
        _updater.clear();
    }
}

void PointLookCameraStairs::StartFriction() {
    _updater.clear();
    // Follow set _lastPosition at the start of the latest update, so the difference holds that
    // whole frame's movement, climb included. It must be taken before Glide first runs.
    _targetMove = GetTransform().GetPosition() - _lastPosition;
    _updater.push_back(&PointLookCameraStairs::Glide);
}

void PointLookCameraStairs::OnStep(const EventArg& data) {
    StairStep* step = data.AsComponent<StairStep>();
    if (step == nullptr) {
        return;
    }
    const float stepY = step->GetTransform().GetPosition().y;
    const StairStep* upper = _didTouchUpperStair.Get();
    if (upper == nullptr) {
        // Climb measures its z distance from here, so the climb begins at zero length.
        _startPosition = _lastPosition = GetTransform().GetPosition();
        _didTouchUpperStair = Engine::Ref<StairStep>(step);
        // The member that took the step has left the crowd: when it was the last one, the step's
        // own height is the highest there is.
        const Crowd* crowd = _crowd.Get();
        const Human* top = crowd != nullptr ? crowd->GetUpperHuman() : nullptr;
        _maxAltitude = top != nullptr ? top->GetTransform().GetPosition().y : stepY;
        _updater.push_back(&PointLookCameraStairs::Climb);
        return;
    }
    // Further members reaching the same step, or a lower one, change nothing; only a higher step
    // can start the glide.
    if (stepY <= upper->GetTransform().GetPosition().y) {
        return;
    }
    _didTouchUpperStair = Engine::Ref<StairStep>(step);
    const float startFriction = _maxAltitude - _beforeOffsetStartFriction;
    // With a highest member at 10 and an offset of 3, the point must be above 7. A threshold of
    // zero or less does not start the glide, and the latch keeps later steps from starting it
    // again.
    if (startFriction > 0.0f && GetTransform().GetPosition().y > startFriction && !_isFriction) {
        _isFriction = true;
        StartFriction();
    }
}

} // namespace Tavrel

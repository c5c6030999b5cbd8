/*
 * Moves the camera rig in two halves that meet in a few fields. Event handlers only record what to
 * follow and how (_target, _followStep) or fire an animator trigger, apart from the level reset
 * and the spiral's drop, which move nodes at once. LateUpdate then reads those fields each frame
 * and takes one step towards the target, with _currentVeloc carrying the spring's speed between
 * frames. StartProjection stands apart: it works out the level-start view from the rig's data and
 * changes nothing.
 */
#include "game/Camera/CameraManager.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/render/Camera.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {
namespace {

// Scaled by the frame time in LateUpdate: a frame of 0.05 s turns the rig by -1 degree.
constexpr float SPIRAL_DEGREES_PER_SECOND = -20.0f;
// World units taken off the child's height once per spiral event, not per second.
constexpr float SPIRAL_DROP = 4.0f;

} // namespace

// An animator already set through the reflected _anim field wins; the search runs only when that
// reference is empty.
void CameraManager::Awake() {
    if (!_anim) {
        _anim = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    }
}

void CameraManager::OnEnable() {
    // Each listener is a pair of method and object. OnDisable builds the same pairs again to
    // unsubscribe, so a subscription added here needs its twin there.
    EventManager::StartListening(GameEventType::LEVEL_DID_LOAD,
                                 EventListener::Of<&CameraManager::OnLevelDidLoad>(this));
    EventManager::StartListening(GameEventType::INIT_CAMERA_TARGET_SMOOTH_DAMP,
                                 EventListener::Of<&CameraManager::OnTargetSmoothDamp>(this));
    EventManager::StartListening(GameEventType::INIT_CAMERA_TARGET_LERP,
                                 EventListener::Of<&CameraManager::OnTargetLerp>(this));
    EventManager::StartListening(GameEventType::INIT_CAMERA_TARGET_SPIRAL,
                                 EventListener::Of<&CameraManager::OnTargetSpiral>(this));
    EventManager::StartListening(GameEventType::START_BOSS_FIGHT,
                                 EventListener::Of<&CameraManager::OnStartBossFight>(this));
    EventManager::StartListening(GameEventType::CAMERA_NEW_STATE,
                                 EventListener::Of<&CameraManager::OnCameraNewState>(this));
    // False until the first CAMERA_NEW_STATE, so before that the rig does not react to the crowd
    // being emptied.
    if (_endStairArmed) {
        EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                     EventListener::Of<&CameraManager::OnPlayerCrowdDestroyed>(this));
    }
}

void CameraManager::OnDisable() {
    EventManager::StopListening(GameEventType::LEVEL_DID_LOAD,
                                EventListener::Of<&CameraManager::OnLevelDidLoad>(this));
    EventManager::StopListening(GameEventType::INIT_CAMERA_TARGET_SMOOTH_DAMP,
                                EventListener::Of<&CameraManager::OnTargetSmoothDamp>(this));
    EventManager::StopListening(GameEventType::INIT_CAMERA_TARGET_LERP,
                                EventListener::Of<&CameraManager::OnTargetLerp>(this));
    EventManager::StopListening(GameEventType::INIT_CAMERA_TARGET_SPIRAL,
                                EventListener::Of<&CameraManager::OnTargetSpiral>(this));
    EventManager::StopListening(GameEventType::START_BOSS_FIGHT,
                                EventListener::Of<&CameraManager::OnStartBossFight>(this));
    EventManager::StopListening(GameEventType::CAMERA_NEW_STATE,
                                EventListener::Of<&CameraManager::OnCameraNewState>(this));
    // The stair reaction stays armed (_endStairArmed) and comes back with the next OnEnable.
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&CameraManager::OnPlayerCrowdDestroyed>(this));
}

void CameraManager::OnLevelDidLoad(const EventArg&) {
    GetTransform().SetPosition(_positionInitLevel);
    // Undoes the turn that spiral steps have added to the root; the other follow steps leave
    // rotation alone.
    GetTransform().SetRotation(Engine::QUATERNION_IDENTITY);
    _target = nullptr;
    _followStep = FollowStep::None;
    // The damped step continues from this speed, so without the reset the first follow of the new
    // level would start with the motion of the last one.
    _currentVeloc = Engine::Vector3(0.0f);
    Trigger(DEFAULT_TRANSFORM);
}

// Builds the pose from stored data instead of posing the rig: it starts from the camera's present
// local pose, then overwrites position and rotation separately with whatever the start clip holds
// at time 0. A clip that has only a rotation track therefore leaves the local position as it is
// now.
std::optional<CameraProjection> CameraManager::StartProjection(const Engine::Vector2& screenSize) const {
    const Engine::Camera* camera = GetComponentInChildren<Engine::Camera>(true);
    // A camera on the rig's own node is refused as well, because the sum at the end needs a camera
    // pose relative to the rig; the root's own local pose would be added to the start position as
    // if it were a child's.
    if (camera == nullptr || &camera->GetTransform() == &GetTransform()) {
        return std::nullopt;
    }
    const Engine::Transform& eye = camera->GetTransform();
    Engine::Vector3 local = eye.GetLocalPosition();
    Engine::Quaternion turn = eye.GetLocalRotation();
    const Engine::Animator* animator = _anim.Get();
    const Engine::AnimatorController* controller =
        animator != nullptr ? animator->GetController().get() : nullptr;
    const Engine::AnimationClip* clip = nullptr;
    // Only the first layer is searched for the start state; a state of that name on another layer
    // is not seen.
    if (controller != nullptr && !controller->layers.empty()) {
        const Engine::AnimatorLayer& layer = controller->layers.front();
        const int state = layer.FindState(DEFAULT_TRANSFORM);
        // A negative index means the state was not found, so it has to be tested before the cast
        // to size_t would turn it into a huge index.
        clip = state >= 0 ? controller->ClipOf(layer.states[static_cast<size_t>(state)]) : nullptr;
    }
    if (clip != nullptr) {
        for (const Engine::AnimationTrack& track : clip->tracks) {
            // The track's path is compared with the camera object's bare name, which fits a camera
            // directly below the animated node. Tracks without keys are passed over, so the
            // fallback pose stays.
            if (track.path != eye.GetGameObject().GetName() || track.keys.empty()) {
                continue;
            }
            const Engine::Vector4 value = track.Sample(0.0f);
            if (track.property == Engine::TrackProperty::LocalPosition) {
                local = Engine::Vector3(value);
            } else if (track.property == Engine::TrackProperty::LocalRotation) {
                // The sampled value holds x, y, z, w, while the quaternion's constructor takes w
                // first: a sample of (0, 0, 0, 1) becomes Quaternion(1, 0, 0, 0), no turn.
                turn = Engine::Quaternion(value.w, value.x, value.y, value.z);
            }
        }
    }
    // The camera hangs straight under the rig (the scene's rig has no scale).
    return CameraProjection(_positionInitLevel + local, turn, camera->fieldOfView, screenSize);
}

// The spring speed is kept, so a change of target in mid-motion bends the path instead of
// restarting it from rest.
void CameraManager::OnTargetSmoothDamp(const EventArg& data) {
    _target = Engine::Ref<Engine::Transform>(data.AsTransform());
    _followStep = FollowStep::Damped;
}

void CameraManager::OnTargetLerp(const EventArg& data) {
    _target = Engine::Ref<Engine::Transform>(data.AsTransform());
    _followStep = FollowStep::Lerp;
}

void CameraManager::OnTargetSpiral(const EventArg& data) {
    _target = Engine::Ref<Engine::Transform>(data.AsTransform());
    _followStep = FollowStep::Spiral;
    if (GetTransform().GetChildCount() > 0) {
        Engine::Transform& child = GetTransform().GetChild(0);
        // Works on the world position, so the drop is straight down however the rig is turned: a
        // child at height 10 goes to 6.
        child.SetPosition(child.GetPosition() - Engine::VECTOR3_UP * SPIRAL_DROP);
    }
}

void CameraManager::OnStartBossFight(const EventArg&) {
    Trigger(START_BOSS_FIGHT);
}

void CameraManager::OnCameraNewState(const EventArg& data) {
    // An argument that is not a string fires no trigger, yet the stair reaction below is still
    // armed.
    if (const std::string* state = data.AsString()) {
        Trigger(*state);
    }
    // Remove, then add: subscribed exactly once however often a new state arrives.
    const EventListener endStair = EventListener::Of<&CameraManager::OnPlayerCrowdDestroyed>(this);
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY, endStair);
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY, endStair);
    // Lets OnEnable subscribe again after OnDisable has dropped the listener.
    _endStairArmed = true;
}

void CameraManager::OnPlayerCrowdDestroyed(const EventArg&) {
    Trigger(END_STAIR);
}

// Without an animator the trigger is dropped silently, so a rig with no animator still follows its
// target.
void CameraManager::Trigger(std::string_view name) {
    if (Engine::Animator* animator = _anim.Get()) {
        animator->SetTrigger(name);
    }
}

void CameraManager::LateUpdate() {
    const float deltaTime = Engine::Time::DeltaTime();
    // Looked up anew each frame; when the reference yields nothing the rig stays where it is and
    // the follow step is kept.
    if (Engine::Transform* target = _target.Get()) {
        switch (_followStep) {
        case FollowStep::None:
            break;
        case FollowStep::Damped:
            Damped(deltaTime);
            break;
        case FollowStep::Spiral:
            Damped(deltaTime);
            // The new turn is multiplied on the left, which makes it a turn about the world's up
            // axis rather than the rig's own. It changes the root's rotation only, so nodes below
            // it swing around the root while the damped step moves it.
            GetTransform().SetRotation(
                Engine::Rotation::AngleAxis(SPIRAL_DEGREES_PER_SECOND * deltaTime, Engine::VECTOR3_UP) *
                GetTransform().GetRotation());
            break;
        case FollowStep::Lerp:
            // Covers a share of the remaining gap: with _lerpSpeed 5 a frame of 0.02 s closes 10%
            // of it, and from 0.2 s on the clamp gives 1 and the rig lands on the target without
            // overshooting. Neither _offset nor MAX_BOUNDS applies here.
            GetTransform().SetPosition(
                Engine::VectorMath::Lerp(GetTransform().GetPosition(), target->GetPosition(),
                                         Engine::Mathf::Clamp01(_lerpSpeed * deltaTime)));
            break;
        }
    }
    // Outside the target check, so the keys work while nothing is followed.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Z)) {
        Trigger(ZOOM);
    } else if (Engine::Input::GetKeyDown(Engine::KeyCode::U)) {
        Trigger(UNZOOM);
    }
}

// Needs a live _target, which it uses unchecked; LateUpdate tests it just before calling.
void CameraManager::Damped(float deltaTime) {
    const Engine::Vector3 p = _target->GetPosition();
    // The clamp comes after the offset and limits x alone: p.x = 3 with an offset of 0.5 gives
    // 2.5, held to 1.2.
    const Engine::Vector3 goal(Engine::Mathf::Clamp(p.x - _offset.x, -MAX_BOUNDS, MAX_BOUNDS),
                               p.y - _offset.y, p.z - _offset.z);
    GetTransform().SetPosition(Engine::VectorMath::SmoothDamp(GetTransform().GetPosition(), goal,
                                                              _currentVeloc, forceSpring, deltaTime));
}

} // namespace Tavrel

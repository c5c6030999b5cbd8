#pragma once
// CameraManager: the game camera's rig. Its root follows a target — the player's crowd while it
// runs, a look-point at the stair, the fight point at the boss — in one of three follow steps,
// and the rig's animator moves the camera between designer-made poses on named triggers. Only
// bus events drive it; nothing else moves the camera.
//
// Events (while enabled): "LEVEL_DID_LOAD" puts the rig at its level-start position, unturned,
// following nothing (the last level's target and spring speed are dropped), and triggers the pose
// "DefaultTaransform"; "INIT_CAMERA_TARGET_SMOOTH_DAMP" / "_LERP" / "_SPIRAL" set the target (the
// argument's position node, none for another kind) and the follow step (spiral also lowers the
// rig's first child by 4 units); "START_BOSS_FIGHT" triggers "StartBossFight"; "CAMERA_NEW_STATE"
// triggers the argument string and arms "EndStair" for every later emptying of the player's crowd
// (subscribed exactly once however often it is armed).
//
// Follow steps run in LateUpdate, after every frame update; nothing moves while there is no
// target. Damped: critically damped spring to (clamp(p.x − offset.x, ±1.2), p.y − offset.y,
// p.z − offset.z) with smoothing time forceSpring. Spiral: damped, then a turn about the world's
// up axis of −20°/s. Lerp: towards p itself by clamp01(lerpSpeed × dt). Developer keys: Z triggers
// "Zoom", else U "UnZoom".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Camera/CameraProjection.h"
#include "game/Foundation/EventArg.h"

#include <optional>
#include <string_view>

namespace Tavrel {

class CameraManager final : public Engine::Component {
public:
    static constexpr std::string_view PRE_STAIR = "PreStair";
    static constexpr std::string_view DELAY_STAIR = "DelayStair";
    static constexpr std::string_view END_STAIR = "EndStair";
    static constexpr std::string_view START_BOSS_FIGHT = "StartBossFight";
    static constexpr std::string_view DEFAULT_TRANSFORM = "DefaultTaransform";
    static constexpr std::string_view ZOOM = "Zoom";
    static constexpr std::string_view UNZOOM = "UnZoom";
    static constexpr float MAX_BOUNDS = 1.2f;

    enum class FollowStep { None, Damped, Lerp, Spiral };

    FollowStep CurrentFollowStep() const { return _followStep; }
    Engine::Transform* Target() const { return _target.Get(); }

    /// Takes the rig's animator (on this object or below) when the template names none.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<CameraManager>& type) {
        type.Field("forceSpring", &CameraManager::forceSpring)
            .Field("_offset", &CameraManager::_offset)
            .Field("_anim", &CameraManager::_anim)
            .Field("_lerpSpeed", &CameraManager::_lerpSpeed)
            .Field("_positionInitLevel", &CameraManager::_positionInitLevel);
    }

    /// Smoothing time of the damped steps, seconds.
    float forceSpring = 0.4f;

    /// The view of a level's start, whatever the camera shows now: the rig at its level-start
    /// position, unturned, and the camera (the rig's first child with a Camera) in the pose of
    /// "DefaultTaransform" (its clip's first keys; the camera's own local pose where the clip has
    /// none). Nullopt without such a camera. The start panel lays itself out around it.
    std::optional<CameraProjection> StartProjection(const Engine::Vector2& screenSize) const;

private:
    void OnLevelDidLoad(const EventArg& data);
    void OnTargetSmoothDamp(const EventArg& data);
    void OnTargetLerp(const EventArg& data);
    void OnTargetSpiral(const EventArg& data);
    void OnStartBossFight(const EventArg& data);
    void OnCameraNewState(const EventArg& data);
    void OnPlayerCrowdDestroyed(const EventArg& data);

    void Trigger(std::string_view name);
    void Damped(float deltaTime);

    Engine::Vector3 _offset{0.0f};
    Engine::Ref<Engine::Animator> _anim;
    float _lerpSpeed = 5.0f;
    Engine::Vector3 _positionInitLevel{0.0f};
    Engine::Ref<Engine::Transform> _target;
    Engine::Vector3 _currentVeloc{0.0f};
    FollowStep _followStep = FollowStep::None;
    bool _endStairArmed = false; // set by the first "CAMERA_NEW_STATE", for the rest of the run
};

} // namespace Tavrel

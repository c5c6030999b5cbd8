#pragma once
// PointLookCameraStairs: the point the camera rig follows during the stair finale. Every frame it
// runs the actions of its updater in order:
// - Follow (from Init): it takes the crowd's x and z, keeping its own height;
// - Climb (from the first step any member reaches): its height becomes 0.6 × how far the crowd
//   has come since then, so it rises with the stair;
// - Glide (replacing both once a step above the highest member's height at the first step, less
//   `_beforeOffsetStartFriction`, is reached, and the point is above that height): it carries on
//   with its last frame's movement, slowing to nothing over 1 / COEFF_FRICTION_SCALE seconds, and
//   stops when that movement is below `_sqrLenghtTrgetMoveForStop` (squared length).
// While its crowd is empty or gone, Follow and Climb leave the point where it stands. An empty
// crowd at the first step (its last member took it) takes that step's height as the highest
// member's. It hears "STAIRS_STEP_COLLISION" while enabled. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

#include <vector>

namespace Tavrel {

class Crowd;
class StairStep;

class PointLookCameraStairs final : public Engine::Component {
public:
    static constexpr float COEFF_FRICTION_SCALE = 0.825f;

    PointLookCameraStairs() = default;
    /// Copies the designer values; the crowd and the updater start empty.
    PointLookCameraStairs(const PointLookCameraStairs& other);

    void Init(Crowd* crowd);

    float MaxAltitude() const { return _maxAltitude; }
    bool IsFriction() const { return _isFriction; }
    /// How many actions the updater runs each frame.
    size_t CountUpdaters() const { return _updater.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<PointLookCameraStairs>& type) {
        type.Field("_beforeOffsetStartFriction", &PointLookCameraStairs::_beforeOffsetStartFriction)
            .Field("_sqrLenghtTrgetMoveForStop", &PointLookCameraStairs::_sqrLenghtTrgetMoveForStop)
            .Min(0.0f);
    }

private:
    using Action = void (PointLookCameraStairs::*)();

    void OnStep(const EventArg& data);
    /// The crowd to follow, or nullptr while it is empty or gone.
    const Crowd* Followed() const;
    void Follow();
    void Climb();
    void Glide();
    void StartFriction();

    float _beforeOffsetStartFriction = 3.0f;
    float _sqrLenghtTrgetMoveForStop = 0.0001f;
    Engine::Ref<Crowd> _crowd;
    Engine::Ref<StairStep> _didTouchUpperStair;
    Engine::Vector3 _startPosition{0.0f};
    Engine::Vector3 _lastPosition{0.0f};
    Engine::Vector3 _targetMove{0.0f};
    std::vector<Action> _updater;
    float _maxAltitude = 0.0f;
    bool _isFriction = false;
    float _timeFriction = 0.0f;
};

} // namespace Tavrel

#pragma once
// ObstacleAction: the base of the hazards that act by themselves once the player's crowd comes
// close. The hazard is armed from creation: its sensor (`_sensorFirstTouch`, a trigger volume on
// the obstacle's own object) is enabled, and the first touch of a collider on layer "PLAYER"
// on any trigger of the obstacle's object starts the action (EmitAction): the sensor goes off, the
// warning marker (`_marker`, optional) shows, and after the wind-up (`_windUp` seconds, default 0)
// the hazard's own StartAction routine runs, owned by the obstacle. A pressure plate
// (TriggerObstacleAction) starts it the same way. EmitAction does not ask whether the action
// already runs: a hazard started by its sensor and later by a plate runs its routine twice, side
// by side (`--validate-data` warns of such wiring). A hazard nobody reaches never moves.
//
// The routines advance once a frame, at the end of the frame, by the frame time (FrameTime); they
// stop with the obstacle, which is created fresh for every level. A part whose data it cannot use
// (too few points or anchors, a curve without keys or ending at time 0, two ends on one spot)
// holds still with one warning naming the object and the field; `--validate-data` reports the
// same data (CheckData). Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/Track/Obstacle.h"

#include <string>
#include <string_view>
#include <vector>

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Tavrel {

class ObstacleAction : public Obstacle, public Engine::IDataCheck {
public:
    /// Starts the action: sensor off, marker on, then (after the wind-up) StartAction as a routine.
    void EmitAction();
    /// How many times the action was started (0 while armed).
    int ActionsStarted() const { return _actionsStarted; }
    /// True once the action was started.
    bool IsActing() const { return _actionsStarted > 0; }

    /// Designer values.
    float DelayStart() const { return _delayStart; }
    float WindUp() const { return _windUp; }
    Engine::Transform* AnchorAction() const;
    Engine::Collider* SensorFirstTouch() const { return _sensorFirstTouch.Get(); }
    /// Tests and code-built hazards.
    void SetDelayStart(float seconds) { _delayStart = seconds; }
    void SetWindUp(float seconds) { _windUp = seconds; }
    void SetAnchorAction(Engine::GameObject* anchor);
    void SetSensorFirstTouch(Engine::Collider* sensor) {
        _sensorFirstTouch = Engine::Ref<Engine::Collider>(sensor);
    }

    /// The marker starts hidden.
    void Awake() override;
    /// The first "PLAYER" touch while the sensor is enabled starts the action.
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    /// The hazard's own action, run as a routine on the obstacle.
    virtual Engine::Routine StartAction() = 0;
    /// The frame time a routine step advances by (read at the end of the frame).
    static float FrameTime();

    /// One warning: `hazard` on this object holds a part still because of `field`.
    void WarnHoldStill(std::string_view hazard, std::string_view field, std::string_view problem) const;
    /// What is wrong with a curve that is not playable (Curve::IsPlayable): "no keys", "its last
    /// key at time 0".
    static std::string CurveProblem(const Engine::Curve& curve);
    /// Moves `part` toward the world point `target` by at most `maxDistance`; true once it stands
    /// there (within a hair: a world position written under a parent does not read back exactly).
    static bool StepToward(Engine::Transform& part, const Engine::Vector3& target, float maxDistance);
    /// Two points a shuttle cannot tell apart (it would arrive at both every frame).
    static bool Coincide(const Engine::Vector3& a, const Engine::Vector3& b);
    /// How near counts as standing on a destination.
    static constexpr float ARRIVED = 1e-4f;

    /// Reports `_anchorAction` when it is unset (for hazards that move it).
    void CheckAnchorAction(Engine::DataCheck& check) const;
    /// Reports a curve that is not playable.
    static void CheckCurve(Engine::DataCheck& check, std::string_view field, const Engine::Curve& curve);
    /// Reports a pair of flaps (`_anchors`) short of two or with one unset, and their curve.
    static void CheckFlapPair(Engine::DataCheck& check,
                              const std::vector<Engine::Ref<Engine::GameObject>>& anchors,
                              const Engine::Curve& curve);
    /// How a single swinging part takes its angle a: world rotation (0, 0, a) or local angles.
    enum class SwingSpace { World, Local };
    /// Swings `_anchorAction` about z by curve(t), t running over the curve's length for ever
    /// (one step a frame, at its end); holds still with one warning when the curve or the part
    /// cannot be used. `hazard` names the class in the warning.
    Engine::Routine SwingAnchorAction(const Engine::Curve& curve, std::string_view hazard, SwingSpace space);

    /// The action fields, declared on every hazard's builder.
    template <typename T>
    static void ReflectObstacleAction(Engine::TypeBuilder<T>& type) {
        ReflectObstacle(type);
        type.Field("_delayStart", &ObstacleAction::_delayStart)
            .Range(0.0f, 600.0f)
            .Field("_anchorAction", &ObstacleAction::_anchorAction)
            .Field("_sensorFirstTouch", &ObstacleAction::_sensorFirstTouch)
            .Field("_windUp", &ObstacleAction::_windUp)
            .Range(0.0f, 10.0f)
            .Field("_marker", &ObstacleAction::_marker);
    }

private:
    Engine::Routine WindUpThenAct();

    float _delayStart = 0.0f;
    Engine::Ref<Engine::GameObject> _anchorAction;
    Engine::Ref<Engine::Collider> _sensorFirstTouch;
    float _windUp = 0.0f;
    Engine::Ref<Engine::GameObject> _marker;
    int _actionsStarted = 0;
};

} // namespace Tavrel
